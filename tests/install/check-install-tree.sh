#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh DESTDIR under the /usr prefix and checks the tree a package
# or a user's `cmake --install` gets: exactly the expected files, programs that run from there
# and answer with the project's version and licence, icons of the size their folder says, a
# desktop entry and metainfo that name what was installed, manual pages, and the package's
# copyright file and changelog.
# usage: check-install-tree.sh BUILD_DIR DESTDIR VERSION APP_ID
set -euo pipefail
build=$1 dest=$2 version=$3 id=$4

rm -rf "$dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*"; status=1; }
status=0

expected=$(
  cat <<LIST
usr/bin/quillmar
usr/bin/quillmar-cli
usr/share/applications/$id.desktop
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/$id.xml
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/quillmar.1.gz
usr/share/man/man1/quillmar-cli.1.gz
usr/share/doc/quillmar/copyright
usr/share/doc/quillmar/changelog.gz
usr/share/lintian/overrides/quillmar
LIST
  for size in 16 22 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
)
actual=$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [[ "$(sort <<<"$expected")" != "$actual" ]]; then
  fail "installed files differ from the expected ones:"
  diff <(sort <<<"$expected") <(echo "$actual") || true
fi

licence='License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.'
# No display: the programs must answer without opening a window.
for program in quillmar quillmar-cli; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$dest/usr/bin/$program" --version 2>&1) ||
    fail "$program --version failed: $out"
  [[ "$(head -n 1 <<<"$out")" == "$program $version" ]] || fail "$program --version printed '$out'"
  grep -qxF "$licence" <<<"$out" || fail "$program --version does not name the licence: '$out'"
done

for png in "$dest"/usr/share/icons/hicolor/*x*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not a $size PNG: $(file -b "$png")"
done
grep -q '<svg' "$dest/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is not SVG"

desktop=$dest/usr/share/applications/$id.desktop
for line in "Exec=quillmar %f" "MimeType=application/x-quillmar-set;" "Icon=$id" "Categories=Science;Engineering;"; do
  grep -qx "$line" "$desktop" || fail "the desktop entry lacks '$line'"
done
for key in Name GenericName Comment Keywords; do
  grep -q "^$key=" "$desktop" || fail "the desktop entry lacks $key"
done
for key in GenericName Comment Keywords; do
  grep -q "^$key\[ru\]=" "$desktop" || fail "the desktop entry lacks $key[ru]"
done

# The set file's type compiles into a MIME database and names the desktop entry's type.
mime=$(mktemp -d)
cp -r "$dest/usr/share/mime" "$mime/"
out=$(XDG_DATA_HOME="$mime" XDG_DATA_DIRS="$mime" update-mime-database "$mime/mime" 2>&1) || fail "update-mime-database failed: $out"
[[ -z "$out" ]] && grep -qx 'application/x-quillmar-set:\*.quillmar' "$mime/mime/globs" ||
  fail "the MIME type does not compile to *.quillmar: $out"
rm -rf "$mime"

metainfo=$dest/usr/share/metainfo/$id.metainfo.xml
for text in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "<release version=\"$version\"" "<project_license>GPL-3.0-or-later</project_license>" \
  "<content_rating" "<screenshot"; do
  grep -qF "$text" "$metainfo" || fail "the metainfo lacks $text"
done

for page in quillmar quillmar-cli; do
  text=$(zcat "$dest/usr/share/man/man1/$page.1.gz") || fail "$page.1.gz is not gzip"
  header=".TH ${page^^} \"1\""
  grep -qF "$header" <<<"$text" || fail "$page.1 lacks '$header'"
  grep -qF "$page $version" <<<"$text" || fail "$page.1 does not give version $version"
  grep -qF -- '\-\-version' <<<"$text" || fail "$page.1 does not list --version"
  grep -qF 'GNU GPL version 3 or later' <<<"$text" || fail "$page.1 does not name the licence"
done
grep -qF -- '\-\-list\-materials' < <(zcat "$dest/usr/share/man/man1/quillmar-cli.1.gz") ||
  fail "quillmar-cli.1 does not list the options"

exit $status

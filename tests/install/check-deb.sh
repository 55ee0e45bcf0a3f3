#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack and checks it with dpkg-deb: its control fields, its
# run-time dependencies as computed from the binaries, and that it holds exactly the files
# `cmake --install` installs (the tree under INSTALLED), with stripped programs.
# usage: check-deb.sh BUILD_DIR OUT_DIR INSTALLED VERSION
set -euo pipefail
build=$1 out=$2 installed=$3 version=$4

rm -rf "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 ||
  { cat "$out.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$out/quillmar_${version}_$arch.deb
[[ -f "$deb" ]] || { echo "FAIL: no $deb"; ls "$out"; exit 1; }

fail() { echo "FAIL: $*"; status=1; }
status=0

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == quillmar ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version)"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ "$(field Section)" == science ]] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ -n "$(field Homepage)" ]] || fail "no Homepage"
description=$(field Description)
[[ $(wc -l <<<"$description") -ge 3 ]] || fail "Description has no long text: $description"
if awk 'length > 80' <<<"$description" | grep -q .; then fail "Description has lines over 80"; fi

depends=$(field Depends)
# One package name a line, without the versions.
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for name in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 \
  libjpeg62-turbo qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
  grep -qxF "$name" <<<"$names" || fail "Depends lacks $name: $depends"
done
if grep -q -- '-dev$' <<<"$names"; then fail "Depends names a -dev package: $depends"; fi

packaged=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
installed_files=$(cd "$installed" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [[ "$packaged" != "$installed_files" ]]; then
  fail "the package's files differ from the installed ones:"
  diff <(echo "$installed_files") <(echo "$packaged") || true
fi

unpacked=$out/unpacked
dpkg-deb --extract "$deb" "$unpacked"
for program in quillmar quillmar-cli; do
  file "$unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done

exit $status

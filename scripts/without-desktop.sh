#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command where Qt, help2man and the desktop validators cannot be found, as on a
# machine with only what the core and the command line need: they are hidden in a private
# mount namespace (as root, or as a user through a user namespace), the machine's own left
# as they are.
set -euo pipefail
if [[ "${QUILLMAR_DESKTOP_HIDDEN:-}" != 1 ]]; then
  userns=()
  if [[ $(id -u) -ne 0 ]]; then userns=(--map-root-user); fi
  exec unshare --mount --propagation private "${userns[@]}" \
    env QUILLMAR_DESKTOP_HIDDEN=1 "${BASH_SOURCE[0]}" "$@"
fi
hiding="$(mktemp -d)"
mkdir "$hiding/folder"
touch "$hiding/program"
shopt -s nullglob
for folder in /usr/lib/*/cmake/Qt6* /usr/include/*/qt6 /usr/lib/qt6; do
  mount --bind "$hiding/folder" "$folder"
done
for name in help2man desktop-file-validate appstreamcli lintian; do
  if program="$(command -v "$name")"; then mount --bind "$hiding/program" "$program"; fi
done
status=0
"$@" || status=$?
rm -rf "$hiding"
exit "$status"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command where Qt, help2man and the desktop validators cannot be found, as on a
# machine with only what the core and the command line need: they are hidden in a mount
# namespace of the command's own (as root, or as a user through a user namespace), the
# machine's own left as they are.
set -euo pipefail
if [[ "${QUILLMAR_DESKTOP_HIDDEN:-}" != 1 ]]; then
  userns=()
  if [[ $(id -u) -ne 0 ]]; then userns=(--map-root-user); fi
  # Inside a chroot the root is no mount point, and its propagation cannot be changed: the
  # namespace then keeps the machine's, which is checked below.
  for propagation in private unchanged; do
    if unshare --mount --propagation "$propagation" "${userns[@]}" true 2>/dev/null; then
      exec unshare --mount --propagation "$propagation" "${userns[@]}" \
        env QUILLMAR_DESKTOP_HIDDEN=1 QUILLMAR_PROPAGATION="$propagation" \
        "${BASH_SOURCE[0]}" "$@"
    fi
  done
  echo "without-desktop.sh: no mount namespace of its own here; Qt and the desktop's tools stay in sight" >&2
  exec "$@"
fi
# A mount made under a shared mount would reach the machine's own namespace too.
if [[ "${QUILLMAR_PROPAGATION:-}" == unchanged ]] && grep -q ' shared:' /proc/self/mountinfo; then
  echo "without-desktop.sh: shared mounts here; Qt and the desktop's tools stay in sight" >&2
  exec "$@"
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

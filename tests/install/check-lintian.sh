#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lintian on the Debian package check-deb.sh built, as a distributor would: an error or a
# warning fails. Informational tags are printed and pass; an overridden tag, shown with its
# reason, passes too.
# usage: check-lintian.sh LINTIAN DEB_DIR VERSION
set -euo pipefail
lintian=$1 dir=$2 version=$3
deb=$dir/quillmar_${version}_$(dpkg --print-architecture).deb

# No user's or machine's lintian settings: the same tags everywhere.
status=0
out=$("$lintian" --no-cfg --display-info --show-overrides --fail-on error,warning "$deb" 2>&1) || status=$?
printf '%s\n' "$out"
if grep -q '^[EW]: ' <<<"$out"; then
  echo "FAIL: lintian found errors or warnings"
  exit 1
fi
exit $status

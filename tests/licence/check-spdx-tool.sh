#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence marking tool on a small repository of its own: the check names each file that
# lacks the line and each file of a kind it has no rule for; --add puts the line where each
# format allows it, leaves every other byte, the marked files and the unmarked kinds as they
# were, after which the check passes.
# usage: check-spdx-tool.sh TOOL
set -euo pipefail
tool=$1
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
cd "$repo"
git init -q .
printf '#pragma once\n' >a.h
printf '#!/bin/sh\necho hi\n' >run && chmod +x run
printf '<?xml version="1.0"?>\n<a/>\n' >b.xml
printf '<!DOCTYPE html>\n<p>\n' >c.html
printf '{"a": 1}\n' >d.json
printf 'x\r\ny\r\n' >e.cmake
printf '// SPDX-License-Identifier: MIT\nint x;\n' >f.cpp
printf 'what\n' >g.unknown
git add -A

fail() { echo "FAIL: $*"; status=1; }
status=0

out=$("$tool" . 2>&1) && fail "the check passed: $out"
for file in a.h run b.xml c.html e.cmake; do
  grep -q "^$file: no 'SPDX-License-Identifier:' line" <<<"$out" || fail "$file not named: $out"
done
grep -q "^g.unknown: no rule" <<<"$out" || fail "the unknown kind not named: $out"
if grep -q 'd.json\|f.cpp' <<<"$out"; then fail "a file that needs no line named: $out"; fi

"$tool" --add . >/dev/null && fail "--add passed over a file of an unknown kind"
expect() {
  cmp -s "$1" <(printf "$2") || fail "$1 after --add: $(od -c "$1" | head -5)"
}
expect a.h '// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\n'
expect run '#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\necho hi\n'
expect b.xml '<?xml version="1.0"?>\n<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n<a/>\n'
expect c.html '<!DOCTYPE html>\n<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n<p>\n'
expect d.json '{"a": 1}\n'
expect e.cmake '# SPDX-License-Identifier: GPL-3.0-or-later\r\nx\r\ny\r\n'
expect f.cpp '// SPDX-License-Identifier: MIT\nint x;\n'
expect g.unknown 'what\n'
[[ -x run ]] || fail "run lost its executable bit"

git rm -q --cached g.unknown
out=$("$tool" . 2>&1) || fail "the check fails after --add: $out"
exit $status

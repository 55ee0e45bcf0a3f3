#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ file git tracks is laid out as .clang-format says, naming each one
# that is not and showing where; with --fix, formats them in place instead.
# usage: check-format.sh [--fix] [ROOT]   (ROOT: the repository, by default this one)
set -euo pipefail
fix=0
if [[ "${1:-}" == --fix ]]; then
  fix=1
  shift
fi
root="${1:-$(dirname "${BASH_SOURCE[0]}")/..}"
cd "$root"
# Outside a git checkout there is no list of tracked files to check.
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit 77
format="${CLANG_FORMAT:-clang-format}"
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.cc' '*.h' '*.hpp')
present=()
for file in "${files[@]}"; do
  if [[ -f "$file" ]]; then present+=("$file"); fi
done
if ((fix)); then
  "$format" -i "${present[@]}"
  exit 0
fi
off=()
for file in "${present[@]}"; do
  if ! "$format" --dry-run -Werror "$file" >/dev/null 2>&1; then off+=("$file"); fi
done
if ((${#off[@]})); then
  echo "Off the format of .clang-format (scripts/check-format.sh --fix formats them):"
  printf '  %s\n' "${off[@]}"
  "$format" --dry-run "${off[@]}" 2>&1 | head -n 40
  exit 1
fi
echo "${#present[@]} C++ files, all in format"

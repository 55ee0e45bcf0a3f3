#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the browser page and serves it on 127.0.0.1 (port 8080, or
# --port N) until Ctrl+C. The page needs no server: it opens from the build folder too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=8080
while (($#)); do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    *) echo "usage: $0 [--port N]" >&2; exit 64 ;;
  esac
done
"$root/scripts/install-deps.sh"
build="${BUILD_DIR:-$root/build}/web"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/web/cmake/Toolchain.cmake"
cmake --build "$build" --parallel "$(nproc)"
page="$build/web/page"
echo "The page also opens without a server: file://$page/index.html"
exec /usr/bin/python3 "$root/web/tools/serve.py" "$page" "$port"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the core, the command line, the windows and all their tests with AddressSanitizer
# and UndefinedBehaviorSanitizer (clang, with the libFuzzer target for ReadNumber; not the
# benchmarks, which measure speed) into build-sanitize/ (override with SANITIZE_BUILD_DIR),
# and runs them there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DQUILLMAR_SANITIZE=ON -DQUILLMAR_BUILD_FUZZ=ON \
  -DQUILLMAR_BUILD_UI=ON -DQUILLMAR_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

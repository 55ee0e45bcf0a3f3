#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the core and the command line with ThreadSanitizer (clang) into build-thread/
# (override with THREAD_BUILD_DIR) and runs the tests of what runs on several threads: the
# series pool and runner, runs handed to it in chunks, the autosave's writer, reading that a
# stop ends, and Ctrl+C. The build sees neither Qt nor the desktop's tools, which shows that
# the core and the command line build without them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${THREAD_BUILD_DIR:-$root/build-thread}"
# A cache made where Qt could be found would remember it.
rm -f "$build/CMakeCache.txt"
"$root/scripts/without-desktop.sh" bash -c "
  cmake -S '$root' -B '$build' -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DQUILLMAR_SANITIZE_THREAD=ON \
    -DQUILLMAR_BUILD_UI=OFF -DQUILLMAR_BUILD_BENCH=OFF
  cmake --build '$build' --parallel $(nproc)"
# A report ends the test; the tests' own forked children do little, and are let be.
export TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 second_deadlock_stack=1"
"$build/tests/core/quillmar_core_tests" \
  --gtest_filter='SeriesRun.*:OrderedPool.*:PooledRuns.*:AutosaveTest.*:SetFileTest.APipe*:SetFileTest.Check*'
"$build/tests/cli/quillmar_cli_tests" \
  --gtest_filter='Cli.Interrupt*:Cli.SweepOutputIsTheSameForAnyNumberOfJobs'

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Quillmar needs to build, test and run, when any is missing, and
# the page test's audit from the npm registry at the version its lockfile pins.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev libjpeg-dev
  libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev libmpfr-dev
  clang-14 libclang-rt-14-dev clang-format
  fonts-liberation fonts-dejavu-core
  help2man desktop-file-utils shared-mime-info appstream dpkg-dev file lintian python3 git
  emscripten nodejs chromium chromium-driver python3-selenium faketime poppler-utils
  xvfb dbus at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi


# axe-core, which the page's test runs in Chromium; Debian has no package of it. A node that
# comes without npm gets Debian's.
tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/web/tests"
if ! command -v npm >/dev/null; then
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm
fi
if ! node -e 'const [lock, got] = process.argv.slice(1).map(require);
  process.exit(lock.packages["node_modules/axe-core"].version === got.version ? 0 : 1)' \
    "$tests/package-lock.json" "$tests/node_modules/axe-core/package.json" 2>/dev/null; then
  npm ci --prefix "$tests" --no-audit --no-fund
fi

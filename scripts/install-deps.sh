#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Quillmar needs to build, test and run, when any is missing, and
# the browser page's npm packages (web/package-lock.json) when they are not there yet.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev libjpeg-dev
  libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev
  clang-14 libclang-rt-14-dev
  fonts-liberation fonts-dejavu-core
  help2man desktop-file-utils shared-mime-info appstream dpkg-dev file lintian python3 git
  emscripten chromium chromium-driver python3-selenium faketime
)
# npm for the page's packages; a Node.js from elsewhere may bring its own.
if ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The page's npm packages, exactly as the lock file names them; the page's build copies what
# it needs from there, so building works offline afterwards.
if [[ ! -f "$root/web/node_modules/.package-lock.json" ||
      "$root/web/package-lock.json" -nt "$root/web/node_modules/.package-lock.json" ]]; then
  # Without the registry (no network, or a proxy whose certificate npm does not trust) the rest
  # still builds: the build leaves the page out and says so.
  (cd "$root/web" && npm ci --no-audit --no-fund) ||
    echo "install-deps: npm ci in web/ failed; the browser page will not be built" >&2
fi

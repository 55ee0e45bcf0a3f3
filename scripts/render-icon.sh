#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Render the application icon (data/icons/hicolor/scalable/apps/quillmar.svg) into the PNG
# sizes of the hicolor theme beside it; the window takes its icon from the same PNGs, and the
# install names them all after the desktop id.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

script_dir="$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)"
hicolor="${script_dir}/../data/icons/hicolor"
svg="${hicolor}/scalable/apps/quillmar.svg"

for size in 16 22 24 32 48 64 128 256; do
    dir="${hicolor}/${size}x${size}/apps"
    mkdir -p "${dir}"
    rsvg-convert --width="${size}" --height="${size}" --format=png \
        --output="${dir}/quillmar.png" "${svg}"
    echo "wrote ${dir}/quillmar.png"
done

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Render the scheme drawing (src/ui/scheme/scheme.svg) into the JPEGs shown
# by the scheme window: Russian labels (scheme.jpg) and English ones
# (scheme-en.jpg), each at 471 x 359 and at twice that for screens of two
# device pixels a pixel (scheme@2x.jpg, scheme-en@2x.jpg). Baseline JPEG,
# white background, no alpha.
set -euo pipefail

script_dir="$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)"
scheme_dir="${script_dir}/../src/ui/scheme"
svg="${scheme_dir}/scheme.svg"

tmp_png="$(mktemp --suffix=.png)"
trap 'rm -f -- "${tmp_png}"' EXIT

# render LANGUAGE SCALE OUTPUT
render() {
    rsvg-convert --accept-language="$1" \
        --width=$((471 * $2)) --height=$((359 * $2)) --background-color=white \
        --format=png --output="${tmp_png}" "${svg}"

    convert-im6.q16 "${tmp_png}" \
        -background white -alpha remove -alpha off \
        -colorspace sRGB -type TrueColor \
        -strip -interlace None -sampling-factor 4:4:4 -quality 92 \
        "JPEG:$3"

    echo "wrote $3"
}

render ru 1 "${scheme_dir}/scheme.jpg"
render ru 2 "${scheme_dir}/scheme@2x.jpg"
render en 1 "${scheme_dir}/scheme-en.jpg"
render en 2 "${scheme_dir}/scheme-en@2x.jpg"

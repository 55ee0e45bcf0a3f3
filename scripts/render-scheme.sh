#!/usr/bin/env bash
# Render the scheme drawing (src/ui/scheme/scheme.svg) into the JPEG shown
# by the scheme window: 471 x 359, baseline JPEG, white background, no alpha.
set -euo pipefail

script_dir="$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)"
scheme_dir="${script_dir}/../src/ui/scheme"
svg="${scheme_dir}/scheme.svg"
jpg="${scheme_dir}/scheme.jpg"

tmp_png="$(mktemp --suffix=.png)"
trap 'rm -f -- "${tmp_png}"' EXIT

rsvg-convert --width=471 --height=359 --background-color=white \
    --format=png --output="${tmp_png}" "${svg}"

convert-im6.q16 "${tmp_png}" \
    -background white -alpha remove -alpha off \
    -colorspace sRGB -type TrueColor \
    -strip -interlace None -sampling-factor 4:4:4 -quality 92 \
    "JPEG:${jpg}"

echo "wrote ${jpg}"

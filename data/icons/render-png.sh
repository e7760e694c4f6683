#!/usr/bin/env bash
# Renders the PNG sizes of the icon from org.meridola.meridola.svg. Run it by hand after
# changing the SVG (it needs rsvg-convert, from librsvg2-bin); the PNGs are kept in the
# repository, so neither building nor installing needs it.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" org.meridola.meridola.svg -o "${size}x${size}/org.meridola.meridola.png"
done

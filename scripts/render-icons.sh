#!/usr/bin/env bash
# Renders the program icon's PNG sizes from packaging/icons/parvela.svg (needs librsvg2-bin). The
# PNG files are committed: run this only after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" parvela.svg -o "parvela-$size.png"
done

#!/bin/sh
# SPDX-License-Identifier: MIT
# Redraws the committed PNG icons from vortell.svg. Run it after editing the SVG and
# commit the result: the build installs the committed PNGs, so it needs no SVG renderer.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -eu
here=$(dirname -- "$(readlink -f -- "$0")")
mkdir -p -- "$here/png"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width="$size" --height="$size" --format=png \
    --output="$here/png/vortell-$size.png" -- "$here/vortell.svg"
done

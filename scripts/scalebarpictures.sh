#!/usr/bin/env bash
# Makes tests/data/scalebars/ anew: the micrographs of tests/data/real with
# burnt-in scale bars (scripts/scalebarpictures.cpp) and expected.tsv.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/prepare.sh" mensorix_scalebar_pictures
rm -f "$root"/tests/data/scalebars/*.png "$root"/tests/data/scalebars/*.jpg
QT_QPA_PLATFORM=offscreen "${MENSORIX_BUILD_DIR:-$root/build}/mensorix_scalebar_pictures" \
  "$root/tests/data/real" "$root/tests/data/scalebars"

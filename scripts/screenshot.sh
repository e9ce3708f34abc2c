#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: builds the driver
# scripts/screenshot.cpp, which opens tests/data/real/cell.png in the main
# window, calibrates it and measures with the mouse, and runs it under a
# virtual X server (xvfb-run, Debian package xvfb).
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$root/docs/screenshot.png}
"$root/scripts/prepare.sh" mensorix_screenshot
unset QT_QPA_PLATFORM
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  "${MENSORIX_BUILD_DIR:-$root/build}/mensorix_screenshot" "$output"

#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/prepare.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${MENSORIX_BUILD_DIR:-$root/build}" --output-on-failure -j2

#!/usr/bin/env bash
# Installs what is missing, builds the program alone and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/prepare.sh" mensorix
exec "${MENSORIX_BUILD_DIR:-$root/build}/mensorix" "$@"

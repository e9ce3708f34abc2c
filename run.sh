#!/usr/bin/env bash
# Installs what is missing, builds and starts Mensorix.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/prepare.sh"
exec "${MENSORIX_BUILD_DIR:-$root/build}/mensorix" "$@"

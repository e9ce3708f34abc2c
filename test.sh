#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks) and
# runs every test headless, then builds and runs them again under the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/prepare.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${MENSORIX_BUILD_DIR:-$root/build}" --output-on-failure -j2
# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# with a replay of every fuzz corpus.
"$root/scripts/sanitize.sh"

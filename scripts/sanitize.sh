#!/usr/bin/env bash
# Builds every target with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into ./build-sanitize, together with the libFuzzer targets under tests/fuzz, and
# runs all tests there headless: the whole test suite and the replay of every fuzz
# corpus. Exits non-zero when the build fails, a test fails or a sanitizer reports
# anything. MENSORIX_SANITIZE_BUILD_DIR chooses the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${MENSORIX_SANITIZE_BUILD_DIR:-$root/build-sanitize}
source "$root/scripts/sanitizer-options.sh"

# -O1 keeps the instrumented tests quick; line tables are enough for the reports
# and compile far faster than full debug information. No build type, so that
# nothing overrides them. The benchmarks measure speed, which means nothing
# under the sanitizers.
cmake -S "$root" -B "$build_dir" \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DMENSORIX_SANITIZE=ON \
  -DMENSORIX_FUZZ=ON \
  -DMENSORIX_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

# The tests carry their sanitizer options (tests/CMakeLists.txt).
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"

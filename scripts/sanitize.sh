#!/usr/bin/env bash
# Builds every target with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-sanitize and runs all tests there headless. Exits non-zero when the
# build fails, a test fails or a sanitizer reports anything.
# MENSORIX_SANITIZE_BUILD_TYPE chooses the build type (default Debug), and
# MENSORIX_SANITIZE_BUILD_DIR the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${MENSORIX_SANITIZE_BUILD_DIR:-$root/build-sanitize}
build_type=${MENSORIX_SANITIZE_BUILD_TYPE:-Debug}

# The benchmarks measure speed, which means nothing under the sanitizers.
cmake -S "$root" -B "$build_dir" \
  -DCMAKE_BUILD_TYPE="$build_type" \
  -DMENSORIX_SANITIZE=ON \
  -DMENSORIX_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
# Leak detection is off: Qt, fontconfig and the platform plugin keep
# process-lifetime allocations (plugin loaders, font caches, global statics)
# that are never freed at exit, and LeakSanitizer lists them all on every test
# program, burying the reports that matter. abort_on_error makes a report end
# the test program with a failure that ctest sees.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
# Print where undefined behaviour happened and stop at the first one, so that
# it fails the test instead of scrolling past in the log.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"

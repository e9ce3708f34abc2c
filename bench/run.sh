#!/usr/bin/env bash
# Builds and runs every benchmark. Each reports its target next to a floor
# measured in the same run (djpeg, a plain scaled copy, a small picture) as a
# ratio counter: x_djpeg, x_scaled_copy, x_small, peak_x_decoded, x_redraw, x_imagej, x_empty; "faults"
# counts the minor page faults beside each time. Then the same work side by
# side with ImageJ, when it is installed (bench/imagej/run.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/prepare.sh" bench_open_image bench_window bench_viewport bench_batch bench_save bench_selection bench_scalebar bench_raw_samples bench_wand bench_tracingtools bench_results bench_measurement_memory
build=${MENSORIX_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for bench in bench_open_image bench_window bench_viewport bench_batch bench_save bench_selection bench_scalebar bench_raw_samples bench_wand bench_tracingtools bench_results bench_measurement_memory; do
  echo "== $bench"
  "$build/bench/$bench" "$@"
done
echo "== bench/imagej"
"$root/bench/imagej/run.sh"

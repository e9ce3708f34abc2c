#!/usr/bin/env bash
# Fuzzes each libFuzzer target for a given time, two at a time (or as many as
# there are cores). Usage: scripts/fuzz.sh [seconds per target] [target ...]
# (default 600 s and every target). Needs the build of scripts/sanitize.sh.
# New interesting inputs go to build-sanitize/fuzz-corpus/<target>; an input
# that crashes, hangs or runs out of memory is written into the target's corpus
# in tests/fuzz/corpus, so that the replay in ./test.sh keeps it once mended.
# Prints the executions and findings of every target at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${MENSORIX_SANITIZE_BUILD_DIR:-$root/build-sanitize}
seconds=${1:-600}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(fuzz_jpeg fuzz_bmp fuzz_settings fuzz_scales fuzz_colortext fuzz_numbertext fuzz_drawing
    fuzz_measurementfile fuzz_recoveryfile fuzz_qtimage fuzz_tiffcalibration fuzz_scalebarstyle
    fuzz_roiset fuzz_geojson fuzz_scalewidths fuzz_savedsize fuzz_filecalibrationsetting
    fuzz_jpegopening fuzz_commandline)
fi

source "$root/scripts/sanitizer-options.sh"
export QT_QPA_PLATFORM=offscreen
testdata=$root/tests/data
log_dir=$build_dir/fuzz-logs
mkdir -p "$log_dir"

run_target() {
  local target=$1 seeds=() max_len=4096
  case $target in
    fuzz_jpeg) seeds=("$testdata/jpeg"); max_len=16384 ;;
    fuzz_bmp) seeds=("$testdata/bmpsuite/g" "$testdata/bmpsuite/b" "$testdata/bmpsuite/q"); max_len=16384 ;;
    fuzz_tiffcalibration) seeds=("$testdata/calibration"); max_len=8192 ;;
    fuzz_qtimage) max_len=16384 ;;
    fuzz_roiset) seeds=("$testdata/imagej"); max_len=16384 ;;
    fuzz_geojson) max_len=16384 ;;
    fuzz_jpegopening) seeds=("$testdata/jpeg"); max_len=16384 ;;
    fuzz_commandline) max_len=512 ;;
  esac
  local work=$build_dir/fuzz-corpus/$target
  mkdir -p "$work"
  # A finding ends the run: the program reports and stops at the first one.
  "$build_dir/tests/fuzz/$target" "$work" "$root/tests/fuzz/corpus/$target" "${seeds[@]}" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$root/tests/fuzz/corpus/$target/" \
    >"$log_dir/$target.log" 2>&1 || true
}

running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if ((running >= $(nproc))); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

printf '%-18s %12s %10s %s\n' target executions seconds findings
for target in "${targets[@]}"; do
  log=$log_dir/$target.log
  # A run that stopped at a finding may print no statistics.
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' | tail -1 || true)
  time=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | awk '{print $5}' | tail -1 || true)
  findings=$(grep -c -E '^(==[0-9]+==ERROR|SUMMARY: UndefinedBehavior|invariant broken|ALARM|==[0-9]+== ERROR: libFuzzer)' "$log" || true)
  printf '%-18s %12s %10s %s\n' "$target" "${runs:-?}" "${time:-?}" "$findings (log: $log)"
done

#!/usr/bin/env bash
# Compares this program with headless ImageJ (Debian libij-java) on the same
# pictures; skipped when ImageJ, java or xvfb-run is missing.
# Usage: bench/imagej/run.sh [repeats]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
jar=${IMAGEJ_JAR:-/usr/share/java/ij.jar}
if [ ! -f "$jar" ] || ! command -v java >/dev/null || ! command -v xvfb-run >/dev/null; then
  echo "ImageJ, java or xvfb-run missing: comparison with ImageJ skipped"
  exit 0
fi
"$root/scripts/prepare.sh" bench_imagej_peer
build=${MENSORIX_BUILD_DIR:-$root/build}
# ImageJ's scale bar command needs a display; one virtual server for all runs.
xvfb-run -a python3 "$here/compare.py" "$build/bench/bench_imagej_peer" "$jar" "$@"

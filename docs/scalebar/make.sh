#!/usr/bin/env bash
# Makes the pictures of docs/scalebar.md: the CC0 cell micrograph of tests/data
# enlarged to 24 megapixels (4510 x 5412), stamped with a 10 µm scale bar in the
# default and in the relative style by the terminal batch, and by ImageJ's
# Scale Bar with its defaults; each reduced to 1200 pixels wide, as on a slide.
# Needs the program built into build/ (./run.sh or ./test.sh), Java, headless
# ImageJ (/usr/share/java/ij.jar) and xvfb-run.
# Usage: docs/scalebar/make.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
program=${MENSORIX_PROGRAM:-$root/build/mensorix}
imagej=${IMAGEJ_JAR:-/usr/share/java/ij.jar}
[ -x "$program" ] || { echo "Build the program first: ./run.sh" >&2; exit 1; }
[ -f "$imagej" ] || { echo "ImageJ is missing: $imagej" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The cell's pixels are 0.107 µm at 550 pixels wide: the width is 58.85 µm
# at any size.
imagej_run() {
  xvfb-run -a java -Xmx6g -jar "$imagej" -batch "$1" "$2" >/dev/null
}
cat >"$work/enlarge.ijm" <<'IJM'
args = split(getArgument(), "|");
open(args[0]);
run("RGB Color");
run("Size...", "width=4510 height=5412 depth=1 interpolation=Bilinear");
saveAs("PNG", args[1]);
IJM
cat >"$work/reduce.ijm" <<'IJM'
args = split(getArgument(), "|");
open(args[0]);
run("Size...", "width=1200 height=1440 depth=1 average interpolation=Bilinear");
saveAs("Jpeg", args[1]);
IJM
# ImageJ's own bar: the scale set, Scale Bar with nothing but the length given.
cat >"$work/imagej.ijm" <<'IJM'
args = split(getArgument(), "|");
open(args[0]);
run("Set Scale...", "distance=4510 known=58.85 unit=um");
run("Scale Bar...", "width=10");
run("Flatten");
run("Size...", "width=1200 height=1440 depth=1 average interpolation=Bilinear");
saveAs("Jpeg", args[1]);
IJM
imagej_run "$work/enlarge.ijm" "$root/tests/data/real/cell.png|$work/Zelle.png"

# A copy of the program beside its own scale file, so that the user's stay untouched.
mkdir "$work/programm"
cp "$program" "$work/programm/mensorix"
printf 'Zelle\r\n58.85\r\n\xb5m\r\n' >"$work/programm/Massstaebe.txt"
printf 'Groesse=relativ\nFarbe=automatisch\nHintergrund=Umriss\n' >"$work/relativ.txt"
stamp() {
  "$work/programm/mensorix" --batch \
    --scale Zelle --bar 10 --format png --output "$work/aus" --name "$1" "${@:2}" \
    "$work/Zelle.png" 2>/dev/null
}
stamp '{stem}_wie_bisher.{ext}'
stamp '{stem}_relativ.{ext}' --bar-style "$work/relativ.txt"

for name in wie_bisher relativ; do
  imagej_run "$work/reduce.ijm" "$work/aus/Zelle_$name.png|$here/$name.jpg"
done
imagej_run "$work/imagej.ijm" "$work/Zelle.png|$here/imagej.jpg"
ls -l "$here"/*.jpg

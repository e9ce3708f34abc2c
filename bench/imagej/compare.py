#!/usr/bin/env python3
"""Times the same work in this program and in headless ImageJ, whole processes
in interleaved pairs, and prints medians, minima, minor page faults and ratios.

Usage: compare.py PEER IJ_JAR [repeats]
PEER is the bench_imagej_peer executable. Needs a display for ImageJ's scale
bar command (run.sh starts a virtual one)."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))


def run(argv):
    """Wall seconds, CPU seconds and minor page faults of one process."""
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    error = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"failed ({process.returncode}): {' '.join(argv)}\n{error}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_minflt


def pairs(ours, theirs, repeats):
    """Runs the two in turn, the first of each pair alternating."""
    results = {"ours": [], "theirs": []}
    for n in range(repeats):
        order = [("ours", ours), ("theirs", theirs)]
        if n % 2:
            order.reverse()
        for name, argv in order:
            results[name].append(run(argv))
    return results


def summary(samples):
    walls = [s[0] for s in samples]
    return {
        "median": statistics.median(walls),
        "min": min(walls),
        "cpu": statistics.median(s[1] for s in samples),
        "faults": statistics.median(s[2] for s in samples),
    }


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    peer, jar = sys.argv[1], sys.argv[2]
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    java = shutil.which("java")
    if not java or not os.path.exists(jar):
        print("ImageJ or java not installed: comparison skipped")
        return

    def imagej(macro, argument=""):
        return [java, "-jar", jar, "-batch", os.path.join(here, macro), argument]

    with tempfile.TemporaryDirectory(prefix="mensorix-imagej-") as tmp:
        pictures = os.path.join(tmp, "pictures")
        run([peer, "pictures", pictures])
        jpegs = sorted(os.path.join(pictures, f) for f in os.listdir(pictures)
                       if f.endswith(".jpg"))
        ours_out = os.path.join(tmp, "ours")
        theirs_out = os.path.join(tmp, "imagej")
        os.makedirs(ours_out)
        os.makedirs(theirs_out)
        print(f"Pictures: {len(jpegs)} x 6000 x 4000 JPEG "
              f"({os.path.getsize(jpegs[0])} bytes each), 8-bit colour PNG, 16-bit grey TIFF; "
              f"{repeats} interleaved pairs each, whole processes")

        work = [
            ("start-up only", [peer, "none"], imagej("none.ijm"), repeats),
            ("open 24 MP JPEG", [peer, "open", jpegs[0]], imagej("open.ijm", jpegs[0]), repeats),
            ("open 8-bit PNG", [peer, "open", os.path.join(pictures, "picture.png")],
             imagej("open.ijm", os.path.join(pictures, "picture.png")), repeats),
            ("open 16-bit TIFF", [peer, "open", os.path.join(pictures, "grey16.tif")],
             imagej("open.ijm", os.path.join(pictures, "grey16.tif")), repeats),
            ("open+stamp+save JPEG", [peer, "stamp", jpegs[0], os.path.join(ours_out, "one.bmp")],
             imagej("stamp.ijm", jpegs[0] + "|" + os.path.join(theirs_out, "one.bmp")), repeats),
            ("batch 20 JPEG, 1 thread", [peer, "batch", "1", ours_out] + jpegs,
             imagej("batch.ijm", "|".join([theirs_out] + jpegs)), max(3, repeats // 2)),
            ("batch 20 JPEG, all cores", [peer, "batch", "0", ours_out] + jpegs,
             imagej("batch.ijm", "|".join([theirs_out] + jpegs)), max(3, repeats // 2)),
        ]
        rows = {}
        print(f"{'work':26} {'ours med/min s':>16} {'faults':>9} {'ImageJ med/min s':>17} "
              f"{'faults':>9} {'x ImageJ med':>12} {'min':>6}")
        for name, ours, theirs, count in work:
            result = pairs(ours, theirs, count)
            o, t = summary(result["ours"]), summary(result["theirs"])
            rows[name] = (o, t)
            print(f"{name:26} {o['median']:8.3f}/{o['min']:<7.3f} {o['faults']:9.0f} "
                  f"{t['median']:8.3f}/{t['min']:<8.3f} {t['faults']:9.0f} "
                  f"{o['median'] / t['median']:12.2f} {o['min'] / t['min']:6.2f}", flush=True)

        # The picture's own cost: each program's start-up taken off. The
        # fastest start-up is the fixed part; slower ones are noise, which
        # the work's own runs carry as well.
        start_o, start_t = rows["start-up only"]
        print("Start-up taken off (median of each minus its fastest start-up; minima alike):")
        for name in ("open 24 MP JPEG", "open 8-bit PNG", "open 16-bit TIFF",
                     "open+stamp+save JPEG"):
            o, t = rows[name]
            own_med = o["median"] - start_o["min"]
            their_med = t["median"] - start_t["min"]
            own_min = o["min"] - start_o["min"]
            their_min = t["min"] - start_t["min"]
            ratio_med = own_med / their_med if their_med > 0 else float("nan")
            ratio_min = own_min / their_min if their_min > 0 else float("nan")
            print(f"  {name:24} ours {own_med * 1e3:7.0f} ms, ImageJ {their_med * 1e3:7.0f} ms: "
                  f"x ImageJ {ratio_med:.2f} (minima {ratio_min:.2f})")
        for name in ("batch 20 JPEG, 1 thread", "batch 20 JPEG, all cores"):
            o, _ = rows[name]
            print(f"  {name}: {o['faults'] / len(jpegs):.0f} minor page faults per picture")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Times the accurate family beside an earlier version of itself in one run
of one program (bench/accurate_compare.cpp), on one core, and prints a
markdown table of the least times of the repetitions with their ratio.

    tools/accurate_speed_compare.py [--before REV] [--cpu N]
        [--repetitions N] [--min-time S] [--filter REGEX]

It unpacks REV (default: the last version before the own elementary
functions) from git into build-speed/accurate-before, builds
airy_accurate_compare in build-speed with that tree as
AIRY_ACCURATE_BENCH_BEFORE, and runs it pinned to one core (taskset) with
the repetitions of the two versions interleaved at random, so that the
machine's other load falls on both alike. Needs cmake, a C++20 compiler
and Google Benchmark (libbenchmark-dev)."""
import argparse
import io
import json
import os
import shutil
import subprocess
import sys
import tarfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BUILD = os.path.join(ROOT, "build-speed")
BEFORE = "e311cb5"


def run(command, **kwargs):
    print("+ " + " ".join(command), file=sys.stderr)
    return subprocess.run(command, check=True, **kwargs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--before", default=BEFORE)
    ap.add_argument("--cpu", type=int, default=0)
    ap.add_argument("--repetitions", type=int, default=7)
    ap.add_argument("--min-time", type=float, default=0.05)
    ap.add_argument("--filter", default="")
    a = ap.parse_args()
    tree = os.path.join(BUILD, "accurate-before")
    shutil.rmtree(tree, ignore_errors=True)
    os.makedirs(tree)
    archive = subprocess.run(["git", "-C", ROOT, "archive", a.before, "src", "include"],
                             check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        tar.extractall(tree)
    # git archive stamps the files with the commit's time: an earlier REV
    # than the last run's would look older than its objects and not be
    # rebuilt.
    for where, _, files in os.walk(tree):
        for name in files:
            os.utime(os.path.join(where, name))
    run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
         "-DAIRY_BENCHMARKS=ON", "-DAIRY_TESTS=OFF",
         "-DAIRY_ACCURATE_BENCH_BEFORE=" + tree], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", BUILD, "-j4", "--target",
         "airy_accurate_compare"], stdout=subprocess.DEVNULL)
    cmd = [os.path.join(BUILD, "bench", "airy_accurate_compare"),
           "--benchmark_format=json",
           "--benchmark_repetitions=%d" % a.repetitions,
           "--benchmark_enable_random_interleaving=true",
           "--benchmark_min_time=%g" % a.min_time]
    if a.filter:
        cmd.append("--benchmark_filter=" + a.filter)
    if shutil.which("taskset"):
        cmd = ["taskset", "-c", str(a.cpu)] + cmd
    out = run(cmd, capture_output=True, text=True).stdout
    # The least of the repetitions: what the machine's other load disturbs
    # least (the median is printed beside it).
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            times.setdefault(b["run_name"], []).append(b["cpu_time"])
    median = {k: min(v) for k, v in times.items()}
    middle = {k: sorted(v)[len(v) // 2] for k, v in times.items()}
    print("| benchmark | before, ns | after, ns | after / before | "
          "medians: before, after |")
    print("|---|---|---|---|---|")
    ratios = []
    for name, t_old in median.items():
        if not name.startswith("before/"):
            continue
        rest = name[len("before/"):]
        t_new = median["after/" + rest]
        ratios.append((t_new / t_old, rest))
        print("| %s | %.1f | %.1f | %.3f | %.1f, %.1f |" % (
            rest, t_old, t_new, t_new / t_old, middle[name],
            middle["after/" + rest]))
    ratios.sort()
    print()
    print("largest ratio %.3f (%s), smallest %.3f (%s), median %.3f over %d "
          "benchmarks" % (ratios[-1][0], ratios[-1][1], ratios[0][0],
                          ratios[0][1], ratios[len(ratios) // 2][0],
                          len(ratios)))


if __name__ == "__main__":
    main()

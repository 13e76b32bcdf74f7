#!/usr/bin/env python3
"""Times the batches of an earlier version of the library beside this one,
both through this version's bench/batch_bench.cpp on the same points, and
prints a markdown table of before, after and their ratio.

    tools/batch_speed_compare.py --before REV [--bench PATH] [--cpu N]
        [--rounds N] [--min-time S] [--filter REGEX]

It unpacks this tree's HEAD from git into build-speed/batch-before, puts
REV's src and include over it (so the library's sources must be the same
files in both), builds airy_batch_bench there and runs it and --bench (by
default build/bench/airy_batch_bench, configured with -DAIRY_BENCHMARKS=ON)
in turn, pinned to one core, --rounds times each, so that a change in the
machine's speed during the run falls on both alike. The table has the
medians of each benchmark's rounds and the median of the rounds' ratios,
with their range (a wide one says the machine's speed moved). Needs cmake, a C++20 compiler,
Google Benchmark (libbenchmark-dev) and Highway (libhwy-dev).
"""
import argparse
import io
import json
import os
import shutil
import statistics
import subprocess
import sys
import tarfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BUILD = os.path.join(ROOT, "build-speed", "batch-before")


def run(command, **kwargs):
    print("+ " + " ".join(command), file=sys.stderr)
    return subprocess.run(command, check=True, **kwargs)


def unpack(rev, paths, into):
    archive = run(["git", "-C", ROOT, "archive", rev] + paths,
                  capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        tar.extractall(into)


def build_before(rev, target="airy_batch_bench", into=BUILD):
    tree = os.path.join(into, "tree")
    shutil.rmtree(tree, ignore_errors=True)
    os.makedirs(tree)
    unpack("HEAD", [], tree)
    for part in ("src", "include"):
        shutil.rmtree(os.path.join(tree, part))
    unpack(rev, ["src", "include"], tree)
    # git archive stamps the files with the commit's time: touched, so that
    # an older REV than the last run's is rebuilt.
    for where, _, files in os.walk(tree):
        for name in files:
            os.utime(os.path.join(where, name))
    build = os.path.join(into, "build")
    run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
         "-DAIRY_BENCHMARKS=ON", "-DAIRY_TESTS=OFF"],
        stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build, "-j4", "--target", target],
        stdout=subprocess.DEVNULL)
    return os.path.join(build, "bench", target)


def times_of(bench, cpu, min_time, filt):
    cmd = [bench, "--benchmark_format=json",
           "--benchmark_min_time=%g" % min_time,
           "--benchmark_min_warmup_time=0.02",
           "--benchmark_filter=" + filt]
    if shutil.which("taskset"):
        cmd = ["taskset", "-c", str(cpu)] + cmd
    out = json.loads(run(cmd, capture_output=True, text=True).stdout)
    return {b["name"]: b["per_value"] * 1e9 for b in out["benchmarks"]
            if b.get("run_type") == "iteration"}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--before", required=True)
    ap.add_argument("--bench", default=os.path.join(
        ROOT, "build", "bench", "airy_batch_bench"))
    ap.add_argument("--cpu", type=int, default=9)
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--min-time", type=float, default=0.1)
    ap.add_argument("--filter", default="/batch$")
    a = ap.parse_args()
    before_bench = build_before(a.before)
    seen = {"before": {}, "after": {}}
    for _ in range(a.rounds):
        for side, bench in (("before", before_bench), ("after", a.bench)):
            for name, t in times_of(bench, a.cpu, a.min_time,
                                    a.filter).items():
                seen[side].setdefault(name, []).append(t)
    print(f"Measured by `tools/batch_speed_compare.py --before {a.before} "
          f"--cpu {a.cpu} --rounds {a.rounds} --min-time {a.min_time:g}`: "
          "nanoseconds per value (all four: per point), the medians of the "
          "rounds, the two builds in turn on one core; the ratio is the "
          "median of the rounds' own ratios (each round's two runs a minute "
          "or two apart), its range beside it.")
    print()
    print("| benchmark | before | after | after / before | range of the "
          "rounds |")
    print("|---|---|---|---|---|")
    for name, after in seen["after"].items():
        before = seen["before"].get(name)
        if not before or len(before) != len(after):
            continue
        ratios = [t / b for b, t in zip(before, after)]
        print(f"| {name} | {statistics.median(before):.1f} | "
              f"{statistics.median(after):.1f} | "
              f"{statistics.median(ratios):.2f} | "
              f"{min(ratios):.2f}–{max(ratios):.2f} |")

if __name__ == "__main__":
    main()

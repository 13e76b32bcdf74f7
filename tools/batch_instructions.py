#!/usr/bin/env python3
"""Counts the instructions of the batches of an earlier version of the
library beside this one, on airy_batch_bench's points, under callgrind, and
prints a markdown table of before, after and their ratio.

    tools/batch_instructions.py --before REV [--count PATH]
        [--repetitions N] BENCHMARK...

BENCHMARK is "REGION/FUNCTION" as in airy_batch_bench ("complex series
r<=2/ai", "real 0..10 in order/all"). The earlier version is built as
tools/batch_speed_compare.py builds it (this tree's HEAD with REV's src and
include, in build-speed/count-before); --count is this version's
airy_batch_count (by default build/bench/airy_batch_count, configured with
-DAIRY_BENCHMARKS=ON). A count does not move with the machine's speed, as
the times on a shared host do, but it is not a time either: an instruction
may take a fraction of a cycle or many. Valgrind runs the AVX2 instance of
the batches (it has no AVX-512), so the counts are those of AVX2. Needs
valgrind, besides what tools/batch_speed_compare.py needs.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import batch_speed_compare  # noqa: E402

ROOT = batch_speed_compare.ROOT
BUILD = os.path.join(ROOT, "build-speed", "count-before")
POINTS = 10000  # bench/batch_count.cpp's


def instructions(count, benchmark, repetitions):
    region, function = benchmark.rsplit("/", 1)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                        "--toggle-collect=*Measured*",
                        "--callgrind-out-file=" + out, count, region, function,
                        str(repetitions)],
                       check=True, capture_output=True)
        with open(out) as f:
            for line in f:
                m = re.match(r"(?:summary|totals): (\d+)", line)
                if m:
                    return int(m.group(1)) / (repetitions * POINTS)
    raise RuntimeError("no total in callgrind's output for " + benchmark)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--before", required=True)
    ap.add_argument("--count", default=os.path.join(
        ROOT, "build", "bench", "airy_batch_count"))
    ap.add_argument("--repetitions", type=int, default=3)
    ap.add_argument("benchmarks", nargs="+")
    a = ap.parse_args()
    before = batch_speed_compare.build_before(a.before, "airy_batch_count",
                                              BUILD)
    print(f"Counted by `tools/batch_instructions.py --before {a.before}`: "
          "instructions per value (all four: per point) of one batch call "
          "on airy_batch_bench's 10 000 points, under callgrind, which runs "
          "the AVX2 instance.")
    print()
    print("| benchmark | before | after | after / before |")
    print("|---|---|---|---|")
    for b in a.benchmarks:
        was = instructions(before, b, a.repetitions)
        now = instructions(a.count, b, a.repetitions)
        print(f"| {b} | {was:.0f} | {now:.0f} | {now / was:.2f} |")


if __name__ == "__main__":
    main()

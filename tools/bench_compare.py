#!/usr/bin/env python3
"""Measures the module against an earlier version of itself and against the
peers that are installed, in one run, and prints the tables of
docs/speed.md (markdown) on standard output.

    python3 tools/bench_compare.py [--before REV] [--cpu N] [--repetitions N]

It unpacks REV (default: the last version before the all-four call, batches
and shared work) from git into build-speed/before, builds the benchmark
target in build-speed with that tree as AIRY_BENCH_BEFORE, and runs:
  - on one core (pinned with taskset where it exists): every single function,
    the all-four call and the four single calls, this version and the
    earlier one, repetitions interleaved at random, medians;
  - the all-four batch and the Ai batch on 1, 2, 4, ... threads up to the
    machine's cores;
  - tools/bench_scipy.py on the same points, when SciPy is importable.
Needs cmake, a C++20 compiler and Google Benchmark (libbenchmark-dev);
nothing else. The figures depend on the machine and on what else runs on it:
the ratios are what to compare, and one run measures all of them."""
import argparse
import json
import os
import platform
import shutil
import subprocess
import sys
import tarfile
import io

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BUILD = os.path.join(ROOT, "build-speed")
BEFORE = "aff58e7"
REGIONS = ["series, \\|z\\| ≤ 5", "just above \\|z\\| = 5", "far, 20 to 100",
           "rotated", "real, positive"]
FUNCTIONS = ["AiryAi", "AiryAiPrime", "AiryBi", "AiryBiPrime",
             "AiryAiRotated", "AiryAiPrimeRotated"]


def run(command, **kwargs):
    print("+ " + " ".join(command), file=sys.stderr)
    return subprocess.run(command, check=True, **kwargs)


def unpack(revision, into):
    shutil.rmtree(into, ignore_errors=True)
    os.makedirs(into)
    archive = subprocess.run(["git", "-C", ROOT, "archive", revision, "airy"],
                             check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        tar.extractall(into)


def build(before_tree):
    run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
         "-DAIRY_BENCHMARKS=ON", "-DAIRY_TESTS=OFF", "-DAIRY_DEMO=OFF",
         "-DAIRY_INSTALL=OFF", "-DAIRY_BENCH_BEFORE=" + before_tree],
        stdout=subprocess.DEVNULL)
    run(["cmake", "--build", BUILD, "-j8", "--target", "airy_bench"],
        stdout=subprocess.DEVNULL)
    return os.path.join(BUILD, "bench", "airy_bench")


def medians(bench, pattern, repetitions, cpu):
    command = [bench, "--benchmark_filter=" + pattern,
               "--benchmark_repetitions=%d" % repetitions,
               "--benchmark_enable_random_interleaving=true",
               "--benchmark_report_aggregates_only=true",
               "--benchmark_format=json"]
    if cpu is not None and shutil.which("taskset"):
        command = ["taskset", "-c", str(cpu)] + command
    report = json.loads(run(command, capture_output=True, text=True).stdout)
    ns = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name") == "median":
            ns[b["run_name"]] = 1e9 / b["items_per_second"]
    return ns, report["context"]


def machine():
    model = platform.processor()
    try:
        out = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
        for line in out.splitlines():
            if line.startswith("Model name:"):
                model = line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "%s, %d cores (nproc)" % (model, os.cpu_count() or 0)


def scipy_times(bench):
    script = os.path.join(ROOT, "tools", "bench_scipy.py")
    points = os.path.join(BUILD, "points.txt")
    run([bench, "--points_out=" + points])
    # Debian's SciPy belongs to the system's Python, which need not be the
    # one running this script.
    for python in (sys.executable, "/usr/bin/python3"):
        result = subprocess.run([python, script, points],
                                capture_output=True, text=True)
        if result.returncode == 0:
            return json.loads(result.stdout)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--before", default=BEFORE)
    parser.add_argument("--cpu", type=int, default=1,
                        help="the core for the one-core figures")
    parser.add_argument("--repetitions", type=int, default=9)
    args = parser.parse_args()

    before_tree = os.path.join(BUILD, "before")
    unpack(args.before, before_tree)
    bench = build(before_tree)
    one, _ = medians(bench, "BM_(FrontEnd|AllFour|FourSingles|Before)<?",
                     args.repetitions, args.cpu)
    threads, context = medians(bench, "BM_Parallel", args.repetitions, None)
    scipy = scipy_times(bench)

    out = ["Measured by `tools/bench_compare.py` in one run on %s; "
           "nanoseconds per point, median of %d repetitions, one core "
           "except where threads are counted. Before: the module at %s."
           % (machine(), args.repetitions, args.before), ""]
    out += ["| function | " + " | ".join(REGIONS) + " |",
            "|---|" + "---|" * len(REGIONS)]
    for f in FUNCTIONS:
        cells = []
        for r in range(len(REGIONS)):
            old = one["BM_Before<%s>/region:%d" % (f, r)]
            new = one["BM_FrontEnd<airy::%s>/region:%d" % (f, r)]
            cells.append("%.0f → %.0f (%.2f×)" % (old, new, old / new))
        out.append("| `%s` | %s |" % (f, " | ".join(cells)))
    out += ["", "All four values at one point:", "",
            "| | " + " | ".join(REGIONS) + " |",
            "|---|" + "---|" * len(REGIONS)]
    rows = [("four single calls, before", "BM_Before<FourSingles>/region:%d"),
            ("four single calls, now", "BM_FourSingles/region:%d"),
            ("`AiryAll`", "BM_AllFour/region:%d")]
    for label, pattern in rows:
        out.append("| %s | %s |" % (label, " | ".join(
            "%.0f" % one[pattern % r] for r in range(len(REGIONS)))))
    out.append("| `AiryAll` against the four calls before | %s |" % " | ".join(
        "%.2f×" % (one["BM_Before<FourSingles>/region:%d" % r] /
                   one["BM_AllFour/region:%d" % r])
        for r in range(len(REGIONS))))
    if scipy:
        out.append("| `scipy.special.airy` | %s |" % " | ".join(
            "%.0f" % scipy["region:%d" % r] for r in range(len(REGIONS))))
        out.append("| `AiryAll` / SciPy | %s |" % " | ".join(
            "%.2f" % (one["BM_AllFour/region:%d" % r] /
                      scipy["region:%d" % r]) for r in range(len(REGIONS))))
    else:
        out.append("| `scipy.special.airy` | not installed | | | | |")
    out += ["", "The all-four batch and the Ai batch of %d cores over all "
            "regions' points (wall clock):" % context["num_cpus"], "",
            "| threads | all four: ns per point | speed-up | "
            "of the ideal N | Ai: ns per point | speed-up | of the ideal N |",
            "|---|---|---|---|---|---|---|"]
    counts = sorted({int(name.split("threads:")[1].split("/")[0])
                     for name in threads})
    for n in counts:
        cells = []
        for kind in ("BM_ParallelAllFour", "BM_ParallelAi"):
            base = threads["%s/threads:1/real_time" % kind]
            t = threads["%s/threads:%d/real_time" % (kind, n)]
            cells += ["%.0f" % t, "%.2f×" % (base / t),
                      "%.2f" % (base / t / n)]
        out.append("| %d | %s |" % (n, " | ".join(cells)))
    print("\n".join(out))


if __name__ == "__main__":
    main()

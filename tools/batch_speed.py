#!/usr/bin/env python3
"""Times the accurate family's batches against its single calls in one run
and prints the batch section of docs/speed.md (markdown) on standard output.

    python3 tools/batch_speed.py [--bench build/bench/airy_batch_bench]
                                 [--cpu N] [--thread-cpus 0-7]
                                 [--repetitions N] [--json-out FILE]
    python3 tools/batch_speed.py --json-in FILE

--json-out keeps a run's measurements (SciPy's and the operations too) and
--json-in tabulates such a file again without running anything.

Runs airy_batch_bench (configure with -DAIRY_BENCHMARKS=ON): every function
single and batched on the same 10 000 points of each region of
bench/regions.h, pinned to one core (taskset), the medians of the
repetitions; then the 10^6-point batches on 1, 2, 4 and 8 threads, pinned to
the cores of --thread-cpus, and the one-thread batch as separate processes
at once, one on each of those cores (what the machine gives N independent
copies); and `--ops`, the operations of the vectorised Taylor steps and
complex expansions counted from their own source. The figures depend on the machine
and on what else runs on it; the ratios within the run are what to compare.
"""
import argparse
import json
import os
import platform
import statistics
import subprocess
import sys

from airylib.cores import cores, pinned

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
UNSCALED = ["ai", "ai_prime", "bi", "bi_prime", "all"]
SCALED = ["ai_scaled", "ai_prime_scaled", "bi_scaled", "bi_prime_scaled",
          "all_scaled"]
HEADS = {"ai": "Ai", "ai_prime": "Ai′", "bi": "Bi", "bi_prime": "Bi′",
         "all": "all four", "ai_scaled": "Ai", "ai_prime_scaled": "Ai′",
         "bi_scaled": "Bi", "bi_prime_scaled": "Bi′",
         "all_scaled": "all four", "ai_zero": "a_s", "ai_prime_zero": "a′_s",
         "bi_zero": "b_s", "bi_prime_zero": "b′_s"}
# The targets: ns per value of a batch (all four: per point), and the
# largest share of the single calls' time.
COMPLEX_TARGET = 25.0
ALL_TARGET = 50.0
REAL_TARGET = 4.0
ZERO_TARGET = 5.0
# The single calls' own targets, for the median of their cells.
SINGLE_COMPLEX_TARGET = 90.0
SINGLE_REAL_TARGET = 10.0
RATIO_TARGET = 0.2
# The terms of the Taylor steps by |z|^2 (src/accurate/taylor.cpp,
# ComplexTermsFor): at most 4.5 -> 15, 18 -> 16, 50 -> 17, beyond 18.
TERMS_BY_REGION = {"complex series r<=2": 15, "complex just above 5": 17}


def scipy_version():
    try:
        return run([sys.executable, "-c",
                    "import scipy; print(scipy.__version__)"]).strip()
    except subprocess.CalledProcessError:
        return "?"


def scipy_times(bench, cpu):
    """SciPy's times on the complex regions' arrays ({} where it is not
    importable) and [its version, the Python it ran under]."""
    points = os.path.join(os.path.dirname(os.path.abspath(bench)),
                          "batch_points.txt")
    run([bench, "--points_out=" + points])
    try:
        times = json.loads(run(pinned(cpu, [
            sys.executable, os.path.join(ROOT, "tools", "bench_scipy.py"),
            points, "--loops", "3"])))
    except subprocess.CalledProcessError:
        print("SciPy not importable: its row is left out", file=sys.stderr)
        return {}, None
    return times, [scipy_version(), sys.executable]


def run(command):
    print("+ " + " ".join(command), file=sys.stderr)
    return subprocess.run(command, check=True, capture_output=True,
                          text=True).stdout


def medians(report):
    times = {}
    for b in report["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b.get("run_name", b["name"])
        if name.endswith("/real_time"):
            name = name[:-len("/real_time")]
        times.setdefault(name, []).append(b["per_value"] * 1e9)
    return {name: statistics.median(t) for name, t in times.items()}


def ops_table(text):
    """{(terms, pairs): operations} ("value" and "derivative" for the one
    function's parts) and the real step's counts."""
    complex_ops = {}
    real_ops = {}
    columns = (1, 2)
    for line in text.splitlines():
        words = line.split()
        if line.startswith("one function's batch"):
            columns = ("value", "derivative")
        if len(words) == 3 and words[0].isdigit():
            complex_ops[(int(words[0]), columns[0])] = int(words[1])
            complex_ops[(int(words[0]), columns[1])] = int(words[2])
        if line.startswith("value"):
            real_ops = {"value": int(words[1]), "derivative": int(words[3]),
                        "both": int(words[5])}
    return complex_ops, real_ops


def expansion_ops(text):
    """{(|z|, side, function): (terms, +-*, /, sqrt, other)} of the complex
    expansions, from the lines "|z| side function terms +-* / sqrt other"
    (side: "short of 2pi/3" or "beyond 2pi/3")."""
    ops = {}
    for line in text.splitlines():
        words = line.split()
        if len(words) == 10 and words[2] == "of" and words[0][0].isdigit():
            side = " ".join(words[1:4])
        elif len(words) == 9 and words[1] == "beyond":
            side = " ".join(words[1:3])
        else:
            continue
        rest = words[-6:]
        ops[(float(words[0]), side, rest[0])] = tuple(int(w) for w in rest[1:])
    return ops


def copies(bench, cpus, repetitions):
    """One thread's 10^6 points (Ai) run as separate processes at once, one
    pinned to each core of cpus: their times in ms, as each reports."""
    each = cores(cpus)
    command = [bench, "--benchmark_filter=^threads/ai/1/",
               f"--benchmark_repetitions={repetitions}",
               "--benchmark_format=json"]
    print(f"+ {len(each)} copies of " + " ".join(command), file=sys.stderr)
    runs = [subprocess.Popen(pinned(str(c), command), stdout=subprocess.PIPE,
                             text=True) for c in each]
    times = []
    for r in runs:
        out, _ = r.communicate()
        if r.returncode != 0:
            raise subprocess.CalledProcessError(r.returncode, command)
        times.append(medians(json.loads(out))["threads/ai/1"])
    return times


def cell(single, batch):
    return f"{single:.1f} → {batch:.1f} ({batch / single:.2f})"


def region_rows(times, regions, functions):
    rows = []
    for region in regions:
        cells = []
        for f in functions:
            s = times.get(f"{region}/{f}/single")
            b = times.get(f"{region}/{f}/batch")
            cells.append(cell(s, b) if s and b else "-")
        rows.append(f"| {region} | " + " | ".join(cells) + " |")
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", default=os.path.join(
        ROOT, "build", "bench", "airy_batch_bench"))
    parser.add_argument("--cpu", default="3")
    parser.add_argument("--thread-cpus", default="0-7")
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--json-out", help="keep the measurements here")
    parser.add_argument("--json-in", help="tabulate these instead of running")
    args = parser.parse_args()

    if args.json_in:
        # Only tabulated again: the cores, the repetitions, the operations
        # and SciPy's times are the kept run's (files kept before they were
        # stored run the last two again).
        with open(args.json_in) as f:
            kept = json.load(f)
        one, threads = kept["one_core"], kept["threads"]
        parallel = kept.get("copies", [])
        for name, value in kept.get("args", {}).items():
            setattr(args, name, value)
        ops_text = kept.get("ops")
        scipy = kept.get("scipy")
        scipy_under = kept.get("scipy_under")
    else:
        one = json.loads(run(pinned(args.cpu, [
            args.bench, "--benchmark_filter=^[^t]",
            f"--benchmark_repetitions={args.repetitions}",
            "--benchmark_min_time=0.1", "--benchmark_min_warmup_time=0.02",
            "--benchmark_format=json"])))
        threads = json.loads(run(pinned(args.thread_cpus, [
            args.bench, "--benchmark_filter=^threads",
            f"--benchmark_repetitions={args.repetitions}",
            "--benchmark_format=json"])))
        parallel = copies(args.bench, args.thread_cpus, args.repetitions)
        ops_text = None
        scipy = None
        scipy_under = None
    if ops_text is None:
        ops_text = run([args.bench, "--ops"])
    complex_ops, real_ops = ops_table(ops_text)
    expansions = expansion_ops(ops_text)
    if scipy is None:
        scipy, scipy_under = scipy_times(args.bench, args.cpu)
    if args.json_out:
        with open(args.json_out, "w") as f:
            json.dump({"one_core": one, "threads": threads,
                       "copies": parallel, "ops": ops_text,
                       "scipy": scipy, "scipy_under": scipy_under,
                       "args": {"cpu": args.cpu,
                                "thread_cpus": args.thread_cpus,
                                "repetitions": args.repetitions}}, f)

    times = medians(one)
    ctx = one.get("context", {})
    mhz = ctx.get("mhz_per_cpu", 0)
    regions = []
    for name in times:
        region = name.rsplit("/", 2)[0]
        if region not in regions:
            regions.append(region)
    complex_regions = [r for r in regions if r.startswith("complex")]
    real_regions = [r for r in regions if r.startswith("real")]

    cpu = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    md = [f"Measured by `tools/batch_speed.py --cpu {args.cpu} "
          f"--thread-cpus {args.thread_cpus} --repetitions "
          f"{args.repetitions}` in one run on {cpu} ({ctx.get('num_cpus')} "
          f"CPUs, {mhz} MHz as Google Benchmark reads it, "
          f"{platform.machine()}, a shared machine; the batches at "
          f"{ctx.get('vector_target', 'an instruction set not reported')}), "
          "median of the "
          "repetitions. Nanoseconds per value (all four: per point), "
          "single calls → one batch call on the same 10 000 points, and in "
          "parentheses the batch's share of the single calls' time.", ""]
    for title, rs, fs in (
            ("Complex arguments", complex_regions, UNSCALED),
            ("Complex arguments, scaled forms", complex_regions, SCALED),
            ("Real arguments", real_regions, UNSCALED),
            ("Real arguments, scaled forms", real_regions, SCALED)):
        md += [f"{title}:", "",
               "| region | " + " | ".join(HEADS[f] for f in fs) + " |",
               "|---" * (len(fs) + 1) + "|"]
        md += region_rows(times, rs, fs)
        md.append("")
    if scipy:
        md += ["`scipy.special.airy` (all four values; SciPy "
               "%s under %s) on the same complex arrays, each region's "
               "10 000 points as one array, against the all-four batch:" %
               tuple(scipy_under), "",
               "| region | SciPy ns per point | `airy_all` batch | SciPy ÷ "
               "batch |", "|---|---|---|---|"]
        for i, region in enumerate(complex_regions):
            t = scipy.get(f"region:{i}")
            b = times.get(f"{region}/all/batch")
            if t and b:
                md.append(f"| {region} | {t:.1f} | {b:.1f} | {t / b:.1f}× |")
        md.append("")
    zeros = ["ai_zero", "ai_prime_zero", "bi_zero", "bi_prime_zero"]
    gsl_rows = []
    for region in [r for r in real_regions if not r.endswith("in order")] + [
            "zeros s>=11"]:
        functions = zeros if region.startswith("zeros") else UNSCALED
        cells = []
        for f in functions:
            g = times.get(f"{region}/{f}/gsl")
            b = times.get(f"{region}/{f}/batch")
            cells.append(f"{g:.1f} → {b:.1f} ({g / b:.1f}×)" if g and b
                         else "-")
        if any(c != "-" for c in cells):
            gsl_rows.append(f"| {region} | " + " | ".join(cells) + " |")
    if gsl_rows:
        md += ["GSL (its calls in a loop at double precision: it has no "
               "array form, and no complex Airy functions) on the same real "
               "points and root numbers, against the batch: GSL's ns per "
               "value → the batch's, and GSL's time ÷ the batch's (Ai, Ai′, "
               "Bi, Bi′, all four; for the zeros a_s, a′_s, b_s, b′_s):", "",
               "| region | " + " | ".join(HEADS[f] for f in UNSCALED) + " |",
               "|---" * (len(UNSCALED) + 1) + "|"] + gsl_rows + [""]
    md += ["Zeros, s uniform in 11 … 2³¹ − 1:", "",
           "| | " + " | ".join(HEADS[f] for f in zeros) + " |",
           "|---" * 5 + "|"]
    md += region_rows(times, ["zeros s>=11"], zeros)

    md += ["", "10⁶ complex points, the complex regions up to \\|z\\| = 1e4 in turn, wall clock "
           f"(cores {args.thread_cpus}):", "",
           "| threads | Ai: ns per point | speed-up | of the ideal N | "
           "all four: ns per point | speed-up | of the ideal N |",
           "|---|---|---|---|---|---|---|"]
    tt = medians(threads)
    for n in (1, 2, 4, 8):
        row = [str(n)]
        for f in ("ai", "all"):
            t = tt.get(f"threads/{f}/{n}")
            t1 = tt.get(f"threads/{f}/1")
            row += [f"{t:.1f}", f"{t1 / t:.2f}×", f"{t1 / t / n:.2f}"]
        md.append("| " + " | ".join(row) + " |")
    if parallel:
        alone = tt["threads/ai/1"]
        rate = sum(alone / t for t in parallel)
        md += ["", f"The one-thread Ai batch of that table as {len(parallel)} "
               "separate processes at once, one pinned to each of cores "
               f"{args.thread_cpus}: each took {min(parallel) / alone:.2f}–"
               f"{max(parallel) / alone:.2f} times the one thread's time "
               f"above, and together they ran at {rate:.2f} times its rate, "
               f"{rate / len(parallel):.2f} of the ideal {len(parallel)}, "
               "with nothing shared between them but the machine."]

    md += ["", "Operations of the vectorised Taylor steps (`airy_batch_bench "
           "--ops`, counted on the kernels' own source): per point, "
           + ", ".join(f"{k[0]} terms {v}" for k, v in complex_ops.items()
                       if k[1] == 1)
           + " for one pair (Ai with Ai′, or Bi with Bi′), "
           + ", ".join(f"{k[0]} terms {v}" for k, v in complex_ops.items()
                       if k[1] == 2)
           + " for both, "
           + ", ".join(f"{k[0]} terms {v}" for k, v in complex_ops.items()
                       if k[1] == "value")
           + " for a value alone (a batch of Ai or Bi), "
           + ", ".join(f"{k[0]} terms {v}" for k, v in complex_ops.items()
                       if k[1] == "derivative")
           + " for a derivative alone; a real step "
           f"{real_ops.get('value')} (value), {real_ops.get('derivative')} "
           f"(derivative), {real_ops.get('both')} (both). The peak of the "
           "vector unit without fused operations is taken as 16 double "
           "operations per cycle (two 512-bit additions or multiplications, "
           "or two 256-bit additions and two 256-bit multiplications), "
           f"{16 * mhz / 1000:.1f} per ns at {mhz} MHz, the clock Google "
           "Benchmark reads. A virtual machine's core may run faster than "
           "that (a share above 100 % shows it did) or share its core with "
           "another, and its cycles cannot be counted here, so the shares "
           "are rough. Where every point takes the Taylor steps:", "",
           "| region, function | terms | operations per value | batch ns "
           "per value | operations per ns | of the peak |",
           "|---|---|---|---|---|---|"]
    for region, terms in TERMS_BY_REGION.items():
        for f, pairs in (("ai", "value"), ("all", 2)):
            t = times.get(f"{region}/{f}/batch")
            ops = complex_ops.get((terms, pairs))
            if not t or not ops:
                continue
            rate = ops / t
            md.append(f"| {region}, {HEADS[f]} | {terms} | {ops} | {t:.1f} | "
                      f"{rate:.1f} | {rate / (16 * mhz / 1000):.0%} |")
    for region in ("real 0..10", "real -10..0", "real 0..10 in order"):
        for f, key in (("ai", "value"), ("all", None)):
            t = times.get(f"{region}/{f}/batch")
            ops = real_ops.get(key) if key else 2 * real_ops.get("both", 0)
            if not t or not ops:
                continue
            rate = ops / t
            md.append(f"| {region}, {HEADS[f]} | 16 | {ops} | {t:.1f} | "
                      f"{rate:.1f} | {rate / (16 * mhz / 1000):.0%} |")

    if expansions:
        peak = 16 * mhz / 1000
        md += ["", "Operations of the complex expansions (`airy_batch_bench "
               "--ops`, counted on the kernels' own source through "
               "ExpansionTermRun's, ExpansionFactorRun's and "
               "ExpansionProductRun's arithmetic) for a point at \\|z\\| "
               "= 50, in a vector whose lanes are all on its side of "
               "ph z = 2π/3 and take its number of terms; the last column is "
               "the time the additions and multiplications alone would take "
               f"at the peak of {peak:.1f} per ns, beside the batches' times "
               "in the tables above:", "",
               "| function | side of 2π/3 | terms | + − × | ÷ and √ | "
               "compare, blend, gather | + − × at the peak, ns |",
               "|---|---|---|---|---|---|---|"]
        for side in ("short of 2pi/3", "beyond 2pi/3"):
            for f, name in (("Ai", "Ai"), ("Bi", "Bi"), ("all", "all four")):
                o = expansions.get((50.0, side, f))
                if not o:
                    continue
                terms, arith, div, root, other = o
                md.append(f"| {name} | {side.split()[0]} | {terms} | {arith} "
                          f"| {div + root} | {other} | {arith / peak:.1f} |")

    # The targets, counted: the time per value and the share of the single
    # calls' time separately.
    def count(regions_, functions, limit):
        fast = share = total = 0
        for r in regions_:
            for f in functions:
                b = times.get(f"{r}/{f}/batch")
                s = times.get(f"{r}/{f}/single")
                if b is None or s is None:
                    continue
                total += 1
                fast += b <= limit
                share += b <= RATIO_TARGET * s
        return f"{fast} of {total}", f"{share} of {total}"

    singles = [f for f in UNSCALED + SCALED if f not in ("all", "all_scaled")]
    ordered_real = [r for r in real_regions if r.endswith(" in order")]
    random_real = [r for r in real_regions if r not in ordered_real]
    alls = ["all", "all_scaled"]
    taylor = [r for r in complex_regions
              if r in ("complex series r<=2", "complex just above 5",
                       "complex 6-10")]
    lines = [
        ("complex, each function ≤ 25 ns", "all regions",
         count(complex_regions, singles, COMPLEX_TARGET)),
        ("complex, each function ≤ 25 ns", "\\|z\\| ≤ 10, unscaled",
         count(taylor, UNSCALED[:4], COMPLEX_TARGET)),
        ("complex, all four ≤ 50 ns", "all regions",
         count(complex_regions, alls, ALL_TARGET)),
        ("complex, all four ≤ 50 ns", "\\|z\\| ≤ 10, unscaled",
         count(taylor, ["all"], ALL_TARGET)),
        ("real, each function ≤ 4 ns", "all regions",
         count(random_real, singles, REAL_TARGET)),
        ("real, all four ≤ 8 ns", "all regions",
         count(random_real, alls, 2 * REAL_TARGET)),
        ("real, each function ≤ 4 ns", "\\|x\\| ≤ 100, in order",
         count(ordered_real, singles, REAL_TARGET)),
        ("real, all four ≤ 8 ns", "\\|x\\| ≤ 100, in order",
         count(ordered_real, alls, 2 * REAL_TARGET)),
        ("zeros ≤ 5 ns", "s ≥ 11", count(["zeros s>=11"], zeros,
                                         ZERO_TARGET)),
    ]
    md += ["", "The targets, cell by cell of the tables above (the time, "
           "and the batch at most a fifth of the single calls' time):", "",
           "| target | cells | time met | a fifth met |",
           "|---|---|---|---|"]
    for text, where, (fast, share) in lines:
        md.append(f"| {text} | {where} | {fast} | {share} |")
    def single_median(regions_, where, functions, limit):
        cells = [times[f"{r}/{f}/single"] for r in regions_ for f in functions
                 if f"{r}/{f}/single" in times]
        if not cells:
            return
        median = statistics.median(cells)
        md.append(f"| single calls, median ≤ {limit:g} ns | {where} | "
                  f"{'met' if median <= limit else 'not met'}: "
                  f"{median:.1f} ({min(cells):.1f}–{max(cells):.1f}, "
                  f"{len(cells)} cells) | |")

    single_median(taylor, "\\|z\\| ≤ 10, unscaled", UNSCALED[:4],
                  SINGLE_COMPLEX_TARGET)
    # The regions to |x| = 100 are those that also come in order.
    single_median([r.removesuffix(" in order") for r in ordered_real],
                  "\\|x\\| ≤ 100, unscaled, random points", UNSCALED[:4],
                  SINGLE_REAL_TARGET)
    scaling = [tt[f"threads/{f}/1"] / tt[f"threads/{f}/{n}"] / n
               for f in ("ai", "all") for n in (2, 4, 8)]
    md.append("| threads: 0.8 N times one thread's rate | N = 2, 4, 8; Ai "
              f"and all four | {sum(s >= 0.8 for s in scaling)} of "
              f"{len(scaling)} | |")
    print("\n".join(md))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Measures the accurate Airy functions against mpmath and writes
docs/accurate_accuracy.md.

    tools/accurate_accuracy.py [--eval build/airy_eval]
                               [--bench bench.json] [--out docs/...md]

The evaluator reads "z RE IM", "zs RE IM", "x X", "xs X" and "zero S" and
prints %a numbers (`build/airy_eval --accurate`, see tools/airy_eval.cpp). The points of each region
are drawn from a fixed seed, so every run measures the same points.

The error of a value is |got - true| / max(|true|, S), S = |Ai(wz)| +
|Ai(w^2 z)| for Ai and Bi (with Ai' for Ai' and Bi'), w = e^(2 pi i / 3);
inside |ph z| < 2 pi / 3 Ai and Ai' use their own modulus. For the scaled
forms both the value and S carry the scale factor. References are mpmath at
40 digits plus what the size of zeta needs, at the exact double arguments.
Values whose reference lies outside the double range are left out (the
under/overflow tests cover them); where the reference is subnormal the
error is measured against the smallest normal number instead.
"""
import json
import math
import multiprocessing
import os
import random
import re
import statistics
import subprocess
import sys

import mpmath as mp

import gen_accurate_reference
from airylib import expansions, outputs, paths

NAMES = ["Ai", "Ai'", "Bi", "Bi'"]
DBL_MAX = 1.7976931348623157e308
DBL_MIN = 2.2250738585072014e-308


def reference(task):
    """True values and error denominators for one point, by the same measure
    as the tests' reference data."""
    kind, z = task
    scaled = kind in ("zs", "xs")
    # The real overloads scale by |e^zeta| = 1 on the negative axis.
    real_scale = kind == "xs" and z < 0
    return gen_accurate_reference.values((z, scaled, real_scale))


def run_eval(exe, lines):
    out = subprocess.run([exe, "--accurate"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    return [[float.fromhex(t) for t in l.split()] for l in out.splitlines()]


def errors(kind, got, ref):
    errs = []
    for j in range(4):
        v, d = ref[j]
        if kind in ("z", "zs"):
            g = mp.mpc(got[2 * j], got[2 * j + 1])
        else:
            g = mp.mpc(got[j], 0)
        mag = abs(v)
        if mag > DBL_MAX or (mag < 2.0 ** -1074 and mag != 0):
            errs.append(None)
            continue
        d = max(d, DBL_MIN)
        e = abs(g - v) / d
        errs.append(float(e) if mp.isfinite(e) else float("inf"))
    return errs


def polar(rng, n, rmin, rmax, phmin=-math.pi, phmax=math.pi, log=False):
    pts = []
    for _ in range(n):
        if log:
            r = math.exp(rng.uniform(math.log(rmin), math.log(rmax)))
        else:
            r = rng.uniform(rmin, rmax)
        ph = rng.uniform(phmin, phmax)
        pts.append(complex(r * math.cos(ph), r * math.sin(ph)))
    return pts


def regions():
    rng = random.Random(20261222)
    third = math.pi / 3
    out = []
    out.append(("complex |z| <= 2", "z", polar(rng, 300, 0, 2)))
    out.append(("complex 2 < |z| <= 5", "z", polar(rng, 300, 2, 5)))
    out.append(("complex just above 5 (5-6)", "z", polar(rng, 300, 5, 6)))
    out.append(("complex 6 < |z| <= 10", "z", polar(rng, 300, 6, 10)))
    out.append(("complex 10-12 (both sides of 10)", "z",
                polar(rng, 300, 9.9, 12)))
    out.append(("complex 12 < |z| <= 100", "z",
                polar(rng, 300, 12, 100, log=True)))
    out.append(("complex 100 < |z| <= 1e4", "z",
                polar(rng, 300, 100, 1e4, log=True)))
    rays = []
    for base in (third, 2 * third, -third, -2 * third):
        for off in (0.0, 1e-8, -1e-8, 1e-3, -1e-3, 0.05, -0.05):
            rays += polar(rng, 8, 0.5, 1e3, base + off, base + off, log=True)
    out.append(("rays ph = +-pi/3, +-2pi/3 and neighbours", "z", rays))
    near_axis = [complex(rng.uniform(-60, 60), s * 10 ** rng.uniform(-300, -1))
                 for s in (1, -1) for _ in range(75)]
    out.append(("just off the real axis", "z", near_axis))
    out.append(("real -10 <= x <= 10", "x",
                [rng.uniform(-10, 10) for _ in range(400)]))
    out.append(("real 10 < x <= 105 (to underflow)", "x",
                [rng.uniform(10, 105) for _ in range(300)]))
    out.append(("real -1e4 <= x < -10", "x",
                [-math.exp(rng.uniform(math.log(10), math.log(1e4)))
                 for _ in range(300)]))
    out.append(("real -1e8 <= x < -1e4", "x",
                [-math.exp(rng.uniform(math.log(1e4), math.log(1e8)))
                 for _ in range(100)]))
    out.append(("scaled complex |z| <= 10", "zs", polar(rng, 200, 0, 10)))
    out.append(("scaled complex 10 < |z| <= 1e4", "zs",
                polar(rng, 200, 10, 1e4, log=True)))
    out.append(("scaled complex, |ph z| < 2pi/3, 1e4 to 1e100 (Ai, Ai')", "zs",
                polar(rng, 150, 1e4, 1e100, -2 * third + 1e-3,
                      2 * third - 1e-3, log=True), 3))
    out.append(("scaled real 0 < x <= 100", "xs",
                [rng.uniform(0, 100) for _ in range(300)]))
    out.append(("scaled real 0 < x <= 1e100", "xs",
                [math.exp(rng.uniform(math.log(1e-3), math.log(1e100)))
                 for _ in range(200)]))
    out.append(("scaled real -1e4 <= x < 0", "xs",
                [-math.exp(rng.uniform(math.log(1e-3), math.log(1e4)))
                 for _ in range(100)]))
    return out


def zero_reference(s):
    mp.mp.dps = 60
    a, ap, b, bp = expansions.zeros(s)
    return [(a, mp.airyai(a, 1)), (ap, mp.airyai(ap)), (b, mp.airybi(b, 1)),
            (bp, mp.airybi(bp))]


def node_count():
    """The nodes of the complex table, as the committed table has them."""
    with open(paths.absolute(paths.ACCURATE_NODES)) as f:
        return int(re.search(r"kNodeCount = (\d+);", f.read()).group(1))


def phase_limit():
    """|z| where |zeta| = (2/3)|z|^(3/2) reaches 2^53: there |Im zeta| does
    on the negative axis, and nowhere sooner."""
    return (1.5 * 2.0**53) ** (2 / 3)


def ulps(got, true):
    g = mp.mpf(got)
    return float(abs(g - true) / mp.mpf(math.ulp(float(true))))


def fmt(x):
    if x is None:
        return "-"
    return f"{x:.2e}"


def main():
    ap = outputs.parser(__doc__)
    ap.add_argument("--eval", default=paths.default_eval(),
                    help="the evaluator (default: %(default)s)")
    ap.add_argument("--bench", default=None, metavar="JSON",
                    help="Google Benchmark's JSON output of "
                         "airy_accurate_bench, for the speed table (without "
                         "it the table is left out)")
    ap.add_argument("--out", default=paths.absolute(paths.ACCURATE_ACCURACY),
                    help="the file to write (default: %(default)s)")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--cpu", default="AMD EPYC", help="model name for the "
                    "speed table")
    args = ap.parse_args()
    if not os.access(args.eval, os.X_OK):
        sys.exit("build the project first: %s is missing" % args.eval)

    regs = regions()
    regs = [r if len(r) == 4 else r + (15,) for r in regs]
    tasks = [(kind, z) for _, kind, pts, _ in regs for z in pts]
    rng = random.Random(7)
    zero_s = list(range(1, 61)) + sorted(
        {int(math.exp(rng.uniform(math.log(61), math.log(2**31 - 1))))
         for _ in range(1000)}) + [2**31 - 1]
    with multiprocessing.Pool(args.jobs) as pool:
        refs = pool.map(reference, tasks, chunksize=4)
        zrefs = pool.map(zero_reference, zero_s, chunksize=4)

    lines = []
    for kind, z in tasks:
        if kind in ("z", "zs"):
            lines.append(f"{kind} {z.real.hex()} {z.imag.hex()}")
        else:
            lines.append(f"{kind} {float(z).hex()}")
    got = run_eval(args.eval, lines)

    md = ["# Accuracy of the accurate Airy functions", "",
          "Measured by `tools/accurate_accuracy.py` against mpmath at 40 digits"
          " (more for large |z|) at the exact double arguments. Error of a "
          "value: |got − true| / max(|true|, S), S = |Ai(ωz)| + |Ai(ω²z)| for "
          "Ai and Bi (Ai′ for Ai′ and Bi′); inside |ph z| < 2π/3 Ai and Ai′ "
          "use their own modulus. Scaled forms: the same with the scale "
          "factor on both. Values beyond the double range are left out. "
          "u = 2⁻⁵³ ≈ 1.11e−16; 2 ulps ≈ 4.4e−16.", "",
          "| region | points | Ai median / max | Ai′ median / max | "
          "Bi median / max | Bi′ median / max |",
          "|---|---|---|---|---|---|"]
    i = 0
    summary = []
    for name, kind, pts, mask in regs:
        per = [[] for _ in range(4)]
        for z in pts:
            e = errors(kind, got[i], refs[i])
            for j in range(4):
                if e[j] is not None and (mask >> j) & 1:
                    per[j].append(e[j])
            i += 1
        cells = []
        for j in range(4):
            if per[j]:
                cells.append(f"{fmt(statistics.median(per[j]))} / "
                             f"{fmt(max(per[j]))}")
                summary.append((name, kind, NAMES[j], max(per[j])))
            else:
                cells.append("-")
        label = name.replace("|", "\\|")  # |z| inside a table cell
        md.append(f"| {label} | {len(pts)} | " + " | ".join(cells) + " |")

    zl = [f"zero {s}" for s in zero_s]
    zgot = run_eval(args.eval, zl)
    md += ["", "## Zeros", "",
           f"{len(zero_s)} values of s: 1–60 and a log-uniform sample up to "
           "2³¹ − 1. Ulps of the zero against the true zero; "
           "\"not nearest\": the fraction that is not the double nearest "
           "the true zero. Companion values: relative error.", "",
           "| zero | max ulps | not nearest | companion | max rel. error |",
           "|---|---|---|---|---|"]
    znames = [("a_s", "Ai′(a_s)"), ("a′_s", "Ai(a′_s)"), ("b_s", "Bi′(b_s)"),
              ("b′_s", "Bi(b′_s)")]
    for j, (zn, cn) in enumerate(znames):
        worst = 0.0
        wrong = 0
        cworst = 0.0
        for s, g, r in zip(zero_s, zgot, zrefs):
            true, comp = r[j]
            worst = max(worst, ulps(g[2 * j], true))
            if g[2 * j] != float(mp.mpf(true)):
                wrong += 1
            cworst = max(cworst, float(abs(mp.mpf(g[2 * j + 1]) - comp) /
                                       abs(comp)))
        md.append(f"| {zn} | {worst:.2f} | {wrong}/{len(zero_s)} | {cn} | "
                  f"{cworst:.2e} |")

    if args.bench:
        with open(args.bench) as f:
            bench = json.load(f)
        ctx = bench.get("context", {})
        md += ["", "## Speed", "",
               "Google Benchmark (`airy_accurate_bench`), pinned to one core "
               f"of a shared {ctx.get('num_cpus', '?')}-CPU machine ("
               f"{args.cpu}, {ctx.get('mhz_per_cpu', '?')} MHz), the least of "
               "the repetitions (other jobs on the machine only ever add "
               "time). Nanoseconds per call: one value for the "
               "single functions, all four for `all`; 1024 points per "
               "region, uniform in |z| and ph z (real: uniform in x). "
               "Timings vary by up to ±25 % between runs.", "",
               "| region (ns per call) | Ai | Ai′ | Bi | Bi′ | all four | "
               "Ai scaled | all four scaled |",
               "|---|---|---|---|---|---|---|---|"]
        best = {}
        for b in bench["benchmarks"]:
            if b.get("run_type") == "aggregate":
                continue
            name = b.get("run_name", b["name"])
            best[name] = min(best.get(name, float("inf")), b["cpu_time"])
        cols = ["ai", "ai_prime", "bi", "bi_prime", "all", "ai_scaled",
                "all_scaled"]
        rows = {}
        for name, t in best.items():
            region, fn = name.rsplit("/", 1)
            rows.setdefault(region, {})[fn] = t
        for region, r in rows.items():
            if region.startswith("zeros"):
                cells = [f"{r.get(c, 0):.1f}" if c in r else "-"
                         for c in ("ai", "ai_prime", "bi", "bi_prime")]
                md.append(f"| zeros a_s, a′_s, b_s, b′_s, s ≥ 11 (and a_s "
                          f"with Ai′(a_s): {r.get('with_value', 0):.1f}) | "
                          + " | ".join(cells) + " | - | - | - |")
            else:
                md.append(f"| {region} | " + " | ".join(
                    f"{r[c]:.1f}" if c in r else "-" for c in cols) + " |")

    md += ["", "## Methods", "",
           "- |z| ≤ 10 off the real axis: a Taylor step of the Airy equation "
           f"from the nearest node of a grid of spacing 1/4 ({node_count()} nodes in "
           "the upper half-plane; the lower half by conjugation), node values "
           "in double-double from mpmath (`tools/gen_accurate_tables.py`), "
           "the head y₀ + y₁d in double-double and 15–18 terms (by |z|) in "
           "double. The scaled forms step from nodes of the scaled "
           "functions (e^{ζ₀}Ai, e^{−|Re ζ₀|}Bi, …) and multiply by "
           "e^{ζ−ζ₀}, with ζ − ζ₀ = (2/3)d(z + √z√z₀ + z₀)/(√z + √z₀) "
           "free of cancellation.",
           "- Real |x| ≤ 100: the same from nodes every 1/8, whose Taylor "
           "coefficients are tabulated too, so a step is one polynomial; "
           "the scaled forms on 2 ≤ x ≤ 100 from nodes of their own (Taylor "
           "series of e^{±ζ} times the Airy series, also from mpmath), "
           "elsewhere the unscaled value times the split e^{±ζ}.",
           "- |z| > 10: the expansions in 1/ζ of Ai and Ai′ on |ph w| ≤ 2π/3, "
           "carried to the rest of the plane (and to Bi) through the "
           "connection formulas at w = ze^{∓2πi/3}, whose ζ is ±ζ(z); "
           "ζ in double-double, the number of terms from |ζ|, e^{±ζ} split "
           "into mantissa and power of two so that neither form overflows on "
           "the way, the phase reduced with a 159-bit π/2.",
           "- Real |x| > 100: the same expansions in real arithmetic (on "
           "x < 0 the cos/sin form of DLMF 9.7.9–9.7.12 with a "
           "double-double phase ζ − π/4).",
           "- Zeros: mpmath's table for s ≤ 20; beyond, the expansions in "
           "t⁻² (six terms, below 1e−19 from s = 21) with t and t^{2/3} in "
           "double-double, rounded once. Companion values: the real "
           "functions at the rounded zero, carried to the true zero by two "
           "Taylor terms.",
           "",
           "## Limits", "",
           "- The double-double ζ fixes the phase e^{i Im ζ} only while "
           f"|Im ζ| < 2⁵³ (on the negative axis up to |x| = "
           f"{phase_limit():.1e}".replace("e+", "e") + ", "
           "farther off it). Beyond it, values that "
           "oscillate with that phase — Ai, Bi on the negative axis, Bi and "
           "the scaled Bi off the real axis — are NaN with kInvalid. The "
           "scaled Ai and Ai′ for |ph z| < 2π/3 and all scaled values on "
           "the positive axis do not depend on it and stay accurate to "
           "1e100 and beyond (table above, where the row to 1e100 shows only "
           "Ai and Ai′ for that reason).",
           "- Values beyond the double range are ±0 and ±∞; near the "
           "underflow threshold subnormal results carry the absolute error "
           "of one subnormal ulp.",
           "- Speed, as measured when this table was written: off the real "
           "axis beyond |z| = 10 one value takes 145–160 ns (the double-double "
           "ζ, its exponential and phase, and up to 25 terms at |z| = 10 are "
           "all on the chain); the scaled forms for |z| ≤ 10 take about "
           "150–170 ns (the Taylor step plus e^{ζ−ζ₀}); the four real values "
           "take about 2.2 times one (one value skips the other three "
           "polynomials).",
           ]
    md += ["", "## Rerunning", "",
           "```",
           "python3 tools/gen_accurate_tables.py      # "
           f"{paths.ACCURATE_TABLES}/*.inc",
           "python3 tools/gen_accurate_reference.py   # tests/data/accurate_values.inc",
           "cmake -S . -B build -DAIRY_BENCHMARKS=ON",
           "cmake --build build -j8 --target airy_eval airy_accurate_bench",
           "taskset -c 2 build/bench/airy_accurate_bench "
           "--benchmark_repetitions=5 --benchmark_format=json > bench.json",
           "python3 tools/accurate_accuracy.py --bench bench.json",
           "```"]
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w") as f:
        f.write("\n".join(md) + "\n")
    # The bounds: 1e-15 for complex arguments, 2 ulps (4.4e-16) for real.
    for name, kind, fn, w in summary:
        bound = 1e-15 if kind in ("z", "zs") else 4.4e-16
        if w > bound:
            print(f"over the bound {bound:.1e}: {name} {fn} {w:.2e}")


if __name__ == "__main__":
    main()

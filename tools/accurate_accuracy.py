#!/usr/bin/env python3
"""Measures the accurate Airy functions against mpmath and writes
docs/accurate_accuracy.md.

    tools/accurate_accuracy.py [--eval build/airy_eval]
                               [--bench bench.json] [--out docs/...md]
                               [--readme]

With SciPy importable (Debian's /usr/bin/python3 has it) the same points
go through scipy.special.airy and airye too, and the tables show both side
by side; --readme also rewrites the README's accurate-vs-scipy section.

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
import real_ulps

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


def scipy_values(tasks):
    """SciPy's values at the same points in the evaluator's layout, or None
    without SciPy."""
    try:
        import numpy as np
        import scipy.special as sc
    except ImportError:
        return None
    out = []
    with np.errstate(all="ignore"):
        for kind, z in tasks:
            if kind in ("z", "zs"):
                f = sc.airye if kind == "zs" else sc.airy
                v = f(np.complex128(z))
                row = []
                for c in v:
                    row += [float(c.real), float(c.imag)]
            else:
                f = sc.airye if kind == "xs" else sc.airy
                row = [float(c) for c in f(np.float64(z))]
            out.append(row)
    return out


def side_table(side, have_scipy):
    """The family and SciPy on the same points: worst error per function,
    and how many values SciPy does not give (NaN or infinity where the true
    value is a finite double)."""
    def cell(v):
        if v is None:
            return "-"
        return "∞" if not math.isfinite(v) else f"{v:.1e}"
    md = ["The same points and measure as above; the largest error of Ai / "
          "Ai′ / Bi / Bi′ and, for SciPy " +
          ("(scipy.special.airy and airye), " if have_scipy else
           "(not installed when this was written), ") +
          "how many of the values it gives no number for (NaN or ∞ where "
          "the true value is a finite double). SciPy's maxima are over the "
          "values it does give.", "",
          "| region | values | this family | SciPy | SciPy: no value |",
          "|---|---|---|---|---|"]
    for name, n, fam, sci, missing, count in side:
        label = name.replace("|", "\\|")
        md.append(f"| {label} | {count} | " +
                  " / ".join(cell(v) for v in fam) + " | " +
                  (" / ".join(cell(v) for v in sci) if have_scipy else "-") +
                  f" | {missing if have_scipy else '-'} |")
    return md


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
    out.append(("scaled complex |z| <= 10", "zs", polar(rng, 2000, 0, 10)))
    out.append(("scaled complex 10 < |z| <= 1e4", "zs",
                polar(rng, 200, 10, 1e4, log=True)))
    out.append(("scaled complex, |ph z| < 2pi/3, 1e4 to 1e100", "zs",
                polar(rng, 150, 1e4, 1e100, -2 * third + 1e-3,
                      2 * third - 1e-3, log=True)))
    out.append(("scaled real 0 < x <= 100", "xs",
                [rng.uniform(0, 100) for _ in range(300)]))
    out.append(("scaled real 0 < x <= 1e100", "xs",
                [math.exp(rng.uniform(math.log(1e-3), math.log(1e100)))
                 for _ in range(200)]))
    out.append(("scaled real -1e4 <= x < 0", "xs",
                [-math.exp(rng.uniform(math.log(1e-3), math.log(1e4)))
                 for _ in range(100)]))
    # Out to the largest doubles: the range where only the phase reduced
    # in fixed point keeps the oscillating values.
    big = sys.float_info.max
    # Unscaled values far out are in the range only where |Re zeta| stays
    # below ~700: beside the rays ph = +-pi/3 (while the rounding of z
    # itself leaves that so, |z| <= 1e12) and beside the negative axis.
    near_rays = []
    for _ in range(200):
        r = math.exp(rng.uniform(math.log(1e4), math.log(1e12)))
        zeta = 2 / 3 * r ** 1.5
        ph = rng.choice((third, -third)) + rng.uniform(-300, 300) / zeta
        near_rays.append(complex(r * math.cos(ph), r * math.sin(ph)))
    out.append(("complex beside ph = +-pi/3, 1e4 < |z| <= 1e12", "z",
                near_rays))
    near_axis_far = []
    for _ in range(200):
        r = math.exp(rng.uniform(math.log(1e4), math.log(1e300)))
        near_axis_far.append(complex(-r, rng.uniform(-300, 300) /
                                     math.sqrt(r)))
    out.append(("complex beside the negative axis, 1e4 < |z| <= 1e300", "z",
                near_axis_far))
    out.append(("scaled complex 1e4 < |z| <= 1e10", "zs",
                polar(rng, 200, 1e4, 1e10, log=True)))
    out.append(("scaled complex 1e10 < |z| <= 1e308", "zs",
                polar(rng, 200, 1e10, 1e308, log=True)))
    out.append(("scaled complex near ph = +-2pi/3, 1e10 to 1e300", "zs",
                [z for base in (2 * third, -2 * third)
                 for off in (0.0, 1e-9, -1e-9)
                 for z in polar(rng, 12, 1e10, 1e300, base + off, base + off,
                                log=True)]))
    corners = [complex(big * (1 - k * 2.0 ** -52) * c, big * s)
               for k in range(3) for c, s in ((1, 0.5), (-1, 0.5), (0.5, 1),
                                              (-1, 1), (1, 1e-300))]
    out.append(("complex at the largest doubles", "zs", corners))
    out.append(("real -1e308 <= x < -1e8", "x",
                [-math.exp(rng.uniform(math.log(1e8), math.log(1e308)))
                 for _ in range(150)] + [-big, -big * (1 - 2.0 ** -52)]))
    out.append(("scaled real 100 < x <= 1.8e308", "xs",
                [math.exp(rng.uniform(math.log(100), math.log(1.7e308)))
                 for _ in range(150)] + [big, -big]))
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
    ap.add_argument("--readme", action="store_true",
                    help="rewrite the README's accurate-vs-scipy section")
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
    sp = scipy_values(tasks)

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
    side = []  # (label, points, family maxima, SciPy maxima, SciPy missing)
    for name, kind, pts, mask in regs:
        per = [[] for _ in range(4)]
        sper = [[] for _ in range(4)]
        missing = 0
        for z in pts:
            e = errors(kind, got[i], refs[i])
            se = errors(kind, sp[i], refs[i]) if sp else [None] * 4
            for j in range(4):
                if e[j] is not None and (mask >> j) & 1:
                    per[j].append(e[j])
                    if se[j] is None:
                        continue
                    if math.isfinite(se[j]):
                        sper[j].append(se[j])
                    else:
                        missing += 1
            i += 1
        side.append((name, len(pts), [max(p) if p else None for p in per],
                     [max(p) if p else None for p in sper], missing,
                     sum(len(p) for p in per)))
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

    md += ["", "## Beside SciPy", ""]
    md += side_table(side, sp is not None)
    md += ["", "## Real arguments in ulps", "",
           "`tools/real_ulps.py`: units in the last place of the true value "
           "(mpmath at 50 digits and more) on fixed-seed random points of "
           "both axes; below 1 is faithful rounding. In parentheses: how "
           "many of the values were 1 ulp off or more.", ""]
    md += real_ulps.table(args.eval, 4000, args.jobs)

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
           "the head y₀ + y₁d (and the derivative's y₁ + z₀y₀d) in "
           "double-double and 15–18 terms (by |z|) in double. The scaled "
           "forms step from nodes of the scaled functions (e^{ζ₀}Ai, "
           "e^{−|Re ζ₀|}Bi, …) and multiply by e^{ζ−ζ₀} (e^{|Re ζ₀| − "
           "|Re ζ|} for Bi), with ζ and ζ₀ in double-double and the "
           "exponential and its phase to double-double (a table of sin and "
           "cos of j/64, `tools/gen_wide_constants.py`), each part rounded "
           "once after the product.",
           "- Real |x| ≤ 100: the same from nodes every 1/8, whose Taylor "
           "coefficients are tabulated too, so a step is one polynomial, "
           "with the value's head y₀ + y₁d and the derivative's y₁ + "
           "x₀y₀d + (x₀y₁ + y₀)d²/2 in double-double; "
           "the scaled forms on 2 ≤ x ≤ 100 from nodes of their own (Taylor "
           "series of e^{±ζ} times the Airy series, also from mpmath), "
           "below 2 the unscaled value before its rounding times e^{±ζ} to "
           "double-double, rounded once. On x < 0 a bound on the step's "
           "rounding error, (|x₀| + 5)((16d)² + 0.05)/256 units of the last "
           "place of the envelope (1.35 times the largest that "
           "`tools/real_zero_bound.py` measures on 20 382 values beside "
           "zeros), is held against a quarter of the value's ulp; where it "
           "could exceed it (next to a zero of the function: 17–18 % of the "
           "values on −100 < x < −10 and 2.5–2.9 % on −10 < x < 0, the same "
           "script) the value comes from the Taylor series about the "
           "nearest zero (every real zero to −101 in three words, its "
           "companion value in two, `tools/gen_accurate_tables.py`; x minus "
           "the zero exact to double-double, the first term in double-double), "
           "or, a little farther from a zero, from a step with its first four "
           "terms in double-double. On x₀ > 16, where Ai and Bi change by "
           "e^{∓√x₀d} over a step, the values' heads carry c₂d² in "
           "double-double too: the values were up to 1.41 ulps off before "
           "(at √x₀|d| > 1/2), at most 0.62 since "
           "(`tools/real_step_length.py`, 200 000 values).",
           "- |z| > 10: the expansions in 1/ζ of Ai and Ai′ on |ph w| ≤ 2π/3, "
           "carried to the rest of the plane (and to Bi) through the "
           "connection formulas at w = ze^{∓2πi/3}, whose ζ is ±ζ(z); "
           "ζ in double-double while |Re z| and |Im z| are below 2³², "
           "the number of terms from |ζ|; z^{∓1/4} from q = z^{1/4} in "
           "double and its first-order correction from the Newton residual "
           "of q² against √z (no rounded prefactor), each term an exact "
           "base and a small part, e^{±ζ} split into a power of two and a "
           "mantissa to double-double (a table of 2^{j/128}) so that "
           "neither form overflows on the way, the phase e^{i Im ζ} to "
           "double-double (Cody and Waite's reduction up to 2²² quadrants, "
           "a 159-bit π/2 beyond), the terms multiplied and summed in "
           "double-double and each value rounded once.",
           "- Beyond 2³² (and on the real axis beyond |x| = 2³²): ζ = "
           "(2/3)z^{3/2} in fixed point with as many 32-bit words as |z| "
           "needs (up to 53 at the largest doubles, where |ζ| ≈ 2¹⁵³⁶), "
           "from Newton's iteration for z^{−1/2}, and its real and imaginary "
           "parts reduced modulo π/2 with a 4/(3π) of the same length "
           "(`tools/gen_wide_constants.py`), so the phase e^{i Im ζ} and "
           "e^{Re ζ} are right however Re ζ or Im ζ cancels (near ph z = "
           "±π/3 and ±2π/3) and however large ζ is.",
           "- Real |x| > 100: the same expansions in real arithmetic, "
           "e^{∓ζ} to double-double and each value rounded once (on "
           "x < 0 the cos/sin form of DLMF 9.7.9–9.7.12 with the phase "
           "ζ − π/4 in double-double, or reduced in fixed point beyond 2³², "
           "its sine and cosine to double-double, the odd sum's first "
           "term u₁/ζ (v₁/ζ) and its products with them to double-double, "
           "and two terms beyond what the envelope needs). Where a bound on "
           "a negative value's error before its rounding, |ζ|2⁻¹⁰³ for the "
           "phase while ζ is a double-double and w²2⁻⁵⁴ for the even sum "
           "(w = 1/ζ; about twice what `tools/negative_zero_bound.py` "
           "measures beside zeros out to −4.3e9), could exceed a quarter of "
           "its ulp, it is computed again with the phase ζ − π/4 reduced in "
           "fixed point (π/4 taken off exactly, so that near the zeros, "
           "multiples of π/2, the reduced angle keeps its relative "
           "accuracy) and the sums, with their coefficients from the "
           "recurrence, and the products in double-double: none of 100 000 "
           "random values on −1e4..−100, 1e−4 of them on −1e8..−1e4, "
           "1.3 % on −1e9..−1e8 and 18 % on −4.3e9..−1e9 (the same script).",
           "- Zeros: mpmath's table for s ≤ 20; beyond, the expansions in "
           "t⁻² (six terms, below 1e−19 from s = 21) with t and t^{2/3} in "
           "double-double, rounded once. Companion values: the real "
           "functions at the rounded zero, carried to the true zero by two "
           "Taylor terms.",
           "",
           "## Limits", "",
           "- None in the range: every finite argument out to the largest "
           "double has its value (tables above: no value is missing).",
           "- Values beyond the double range are ±0 and ±∞, the infinities "
           "with the signs of the true value's parts; near the "
           "underflow threshold subnormal results carry the absolute error "
           "of one subnormal ulp.",
           "- Real arguments are faithfully rounded on every region of the "
           "table above, scaled or not, on both axes out to the largest "
           "doubles, the doubles at and beside the zeros included (every "
           "zero to −100 and a log-uniform sample of them to −4.3e9).",
           "- Faithful rounding next to the zeros costs the single real "
           "calls 1.2–1.5 times their time before on −10 < x < 0, "
           "1.8–3.0 times on −100 < x < −10 and 1.1–1.3 times on "
           "−1e4 < x < −100 (docs/speed.md).",
           "- Beyond |z| = 2³² one value takes microseconds rather than "
           "nanoseconds: the fixed-point ζ costs about n² word products for "
           "n words.",
           "- Speed: the table above; what the double-double factors of "
           "the expansions cost the single calls is in docs/speed.md.",
           ]
    md += ["", "## Rerunning", "",
           "```",
           "python3 tools/gen_accurate_tables.py      # "
           f"{paths.ACCURATE_TABLES}/*.inc",
           "python3 tools/gen_wide_constants.py       # src/accurate/wide_constants.inc",
           "python3 tools/gen_accurate_reference.py   # tests/data/accurate_values.inc",
           "cmake -S . -B build -DAIRY_BENCHMARKS=ON",
           "cmake --build build -j8 --target airy_eval airy_accurate_bench",
           "taskset -c 2 build/bench/airy_accurate_bench "
           "--benchmark_repetitions=5 --benchmark_format=json > bench.json",
           "/usr/bin/python3 tools/accurate_accuracy.py --bench bench.json --readme",
           "```"]
    if args.readme:
        outputs.write(outputs.Section(paths.README, "accurate-vs-scipy", "\n".join(
            ["The accurate family and SciPy on the same points, out to the "
             "largest doubles, measured by `tools/accurate_accuracy.py` "
             "(details in docs/accurate_accuracy.md):", ""] +
            side_table(side, sp is not None)[2:]) + "\n"))
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w") as f:
        f.write("\n".join(md) + "\n")
    # The bound of the complex and scaled forms, two units of rounding.
    for name, kind, fn, w in summary:
        bound = 4.4e-16
        if w > bound:
            print(f"over the bound {bound:.1e}: {name} {fn} {w:.2e}")


if __name__ == "__main__":
    main()

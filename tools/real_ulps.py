#!/usr/bin/env python3
"""Errors of the accurate family's real overloads in units in the last place
of the true value (mpmath), on fixed-seed random points of both axes, where
faithful rounding (below 1) is the goal.

    tools/real_ulps.py [--eval build/airy_eval] [--n N]
"""
import argparse
import math
import multiprocessing
import random
import subprocess

import mpmath as mp

from airylib import expansions

DBL_MAX = 1.7976931348623157e308


def ref(task):
    kind, x = task
    # e^zeta of the scaled forms needs the digits of zeta's integer part.
    mp.mp.dps = 50 + int(1.6 * math.log10(max(abs(x), 1.0)))
    xm = mp.mpf(x)
    v = [mp.airyai(xm), mp.airyai(xm, 1), mp.airybi(xm), mp.airybi(xm, 1)]
    if kind == "xs":
        z = mp.mpf(2) / 3 * xm ** mp.mpf(1.5)
        v = [v[0] * mp.exp(z), v[1] * mp.exp(z), v[2] * mp.exp(-z),
             v[3] * mp.exp(-z)]
    return v


def ulps(got, true):
    t = abs(true)
    if t > DBL_MAX or t < 2.0 ** -1022:
        return None
    f = float(t)
    # ulp of the true value: the spacing of the binade it lies in.
    e = math.frexp(f)[1]
    ulp = 2.0 ** (e - 53)
    if mp.mpf(f) > t and f == 2.0 ** (e - 1):
        ulp /= 2
    return float(abs(mp.mpf(got) - true) / ulp)


def zero_points(reach=100.0, side=3):
    """The double nearest each real zero of Ai, Ai', Bi and Bi' above
    -reach and `side` doubles on either side of it."""
    mp.mp.dps = 40
    pts = []
    for kind in range(4):
        s = 1
        while True:
            x = float(expansions.zero(kind, s))
            if x < -reach:
                break
            for _ in range(side):
                x = math.nextafter(x, 0.0)
            for _ in range(2 * side + 1):
                pts.append(x)
                x = math.nextafter(x, -math.inf)
            s += 1
    return [x for x in pts if x >= -reach]


def far_zero_points(n=300, side=1):
    """The doubles at and beside the zeros of the four functions for a
    log-uniform sample of s from 213 to 6e13 (x from -100 to -4.3e9)."""
    rng = random.Random(9)
    pts = []
    for s in sorted({int(math.exp(rng.uniform(math.log(213), math.log(6e13))))
                     for _ in range(n)}):
        mp.mp.dps = 40 + int(2 * math.log10(s))
        for z in expansions.zeros(s):
            x = float(z)
            for _ in range(side):
                x = math.nextafter(x, 0.0)
            for _ in range(2 * side + 1):
                pts.append(x)
                x = math.nextafter(x, -math.inf)
    return pts


def table(exe, n=4000, jobs=6):
    """The markdown table of the worst ulps per region and function."""
    rng = random.Random(7)
    regions = [("0 <= x <= 2", 0.0, 2.0), ("2 < x <= 20", 2.0, 20.0),
               ("20 < x <= 100", 20.0, 100.0), ("100 < x <= 104", 100.0,
                                                  104.0)]
    tasks = []
    for name, lo, hi in regions:
        for _ in range(n // len(regions)):
            x = rng.uniform(lo, hi)
            tasks += [("x", x), ("xs", x)]
    for _ in range(n // 8):
        x = math.exp(rng.uniform(math.log(104), math.log(1e300)))
        tasks.append(("xs", x))
    # The negative axis (the scaled forms give the same values there): near
    # the zeros the values are small differences of the envelope, which
    # costs ulps.
    negative = [("-2 <= x < 0", -2.0, 0.0), ("-10 <= x < -2", -10.0, -2.0),
                ("-100 <= x < -10", -100.0, -10.0),
                ("-1e4 <= x < -100", -1e4, -100.0),
                ("-1e8 <= x < -1e4", -1e8, -1e4)]
    for name, lo, hi in negative:
        for _ in range(n // 4):
            tasks.append(("x", rng.uniform(lo, hi)))
    # Out to where the phase's double-double zeta gives way to fixed point,
    # log-uniform.
    wide = ("-4.3e9 <= x < -1e8", -2.0 ** 32, -1e8)
    for _ in range(n // 4):
        tasks.append(("x", -math.exp(rng.uniform(math.log(1e8),
                                                 math.log(2.0 ** 32)))))
    negative.append(wide)
    # Beyond, the fixed-point zeta out to the largest double.
    for _ in range(n // 8):
        tasks.append(("x", -math.exp(rng.uniform(math.log(2.0 ** 32),
                                                 math.log(DBL_MAX)))))
    negative.append(("-1.8e308 <= x < -4.3e9", -DBL_MAX, -2.0 ** 32))
    regions = regions + negative
    # The doubles at and beside every zero of the four functions on the
    # Taylor region, where a value is a cancellation far below its
    # envelope.
    for x in zero_points():
        tasks.append(("xz", x))
    for x in far_zero_points():
        tasks.append(("xf", x))
    lines = [f"{'x' if k in ('xz', 'xf') else k} {x.hex()}"
             for k, x in tasks]
    out = subprocess.run([exe, "--accurate"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    got = [[float.fromhex(t) for t in l.split()] for l in out.splitlines()]
    with multiprocessing.Pool(jobs) as pool:
        refs = pool.map(ref, tasks, chunksize=16)
    names = ["Ai", "Ai′", "Bi", "Bi′"]
    stats = {}
    for (k, x), g, r in zip(tasks, got, refs):
        region = ("at the zeros, -100 <= x < 0" if k == "xz" else
                  "at the zeros, -4.3e9 <= x < -100" if k == "xf" else
                  next((n for n, lo, hi in regions if lo <= x <= hi),
                       "104 < x <= 1e300"))
        for j in range(4):
            u = ulps(g[j], r[j])
            if u is None:
                continue
            key = ("x" if k in ("xz", "xf") else k, region, j)
            worst, count, over = stats.get(key, (0.0, 0, 0))
            stats[key] = (max(worst, u), count + 1, over + (u >= 1))
    md = ["| form | region | " + " | ".join(names) + " |",
          "|---|---|---|---|---|---|"]
    order = ([r[0] for r in regions] + ["at the zeros, -100 <= x < 0",
                                        "at the zeros, -4.3e9 <= x < -100"] +
             ["104 < x <= 1e300"])
    keys = sorted({(k, reg) for k, reg, _ in stats},
                  key=lambda t: (t[0], order.index(t[1])))
    for k, reg in keys:
        cells = []
        for j in range(4):
            w, c, o = stats.get((k, reg, j), (0, 0, 0))
            cells.append(f"{w:.2f} ({o} of {c} ≥ 1)" if c else "-")
        form = "scaled" if k == "xs" else "unscaled"
        md.append(f"| {form} | {reg.replace('<=', '≤')} | " +
                  " | ".join(cells) + " |")
    return md


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--eval", default="build/airy_eval")
    ap.add_argument("--n", type=int, default=4000)
    a = ap.parse_args()
    print("\n".join(table(a.eval, a.n)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The bound behind the refinement of the negative real expansions next to
their zeros (src/accurate/expansions.cpp, NegativeExpansionFirst): the
expansions' own error on x < -100, in units of the value's prefactor
f = |x|^(-+1/4) / sqrt(pi), against the two parts of the code's bound,
|zeta| 2^-104 (the phase, while zeta is a double-double) and w^2 2^-53
(the even sum in double, w = 1/zeta), and how often the code's test sends a
value to the refinement.

    tools/negative_zero_bound.py --plain-eval OLD/airy_eval [--eval build/airy_eval]

The expansions' error can only be seen where no refinement hides it:
--plain-eval is an airy_eval built from a version before the refinement
(e.g. c851423), whose expansions are the same operations. At the doubles
at and beside the zeros of the four functions for log-uniform s from 213
to 6e13 (x from -100 to -4.3e9), where a value is far below its prefactor,
it prints per decade of |x| the largest error less half an ulp of the
result over each part of the model. With --eval it then prints the share of
random values (log-uniform in |x|) whose test asks for the refinement.
"""
import argparse
import math
import multiprocessing
import random

import mpmath as mp

from airylib import expansions
from real_zero_bound import run

ROOT_PI = math.sqrt(math.pi)
DECADES = [(100, 1e3), (1e3, 1e4), (1e4, 1e5), (1e5, 1e6), (1e6, 1e7),
           (1e7, 1e8), (1e8, 1e9), (1e9, 2.0 ** 32)]


def zeros(s):
    mp.mp.dps = 40 + int(2 * math.log10(s))
    return [float(z) for z in expansions.zeros(s)]


def reference(x):
    mp.mp.dps = 40 + int(1.6 * math.log10(-x))
    xm = mp.mpf(x)
    return [mp.airyai(xm), mp.airyai(xm, 1), mp.airybi(xm), mp.airybi(xm, 1)]


def prefactor(x, j):
    return (-x) ** (-0.25 if j % 2 == 0 else 0.25) / ROOT_PI


def bound(plain_eval, n, jobs):
    rng = random.Random(5)
    ss = sorted({int(math.exp(rng.uniform(math.log(213), math.log(6e13))))
                 for _ in range(n)})
    with multiprocessing.Pool(jobs) as pool:
        xs = []
        for z4 in pool.map(zeros, ss, chunksize=4):
            for z in z4:
                x = math.nextafter(math.nextafter(z, 0), 0)
                for _ in range(5):
                    xs.append(x)
                    x = math.nextafter(x, -math.inf)
        refs = pool.map(reference, xs, chunksize=8)
    got = run(plain_eval, xs)
    worst = {d: [0.0, 0.0, 0] for d in DECADES}
    for x, g, r in zip(xs, got, refs):
        zeta = 2 / 3 * (-x) ** 1.5
        d = next(d for d in DECADES if d[0] <= -x < d[1])
        for j in range(4):
            err = float(abs(mp.mpf(g[j]) - r[j])) - math.ulp(g[j]) / 2
            err = max(err, 0.0) / prefactor(x, j)
            w = worst[d]
            w[0] = max(w[0], err / (zeta * 2.0 ** -104))
            w[1] = max(w[1], err / (zeta ** -2 * 2.0 ** -53))
            w[2] += 1
    return worst


def redo_share(exe, lo, hi, n=100000):
    """The share of values whose test asks for the refinement, as the code
    decides it."""
    rng = random.Random(3)
    xs = [-math.exp(rng.uniform(math.log(lo), math.log(hi))) for _ in range(n)]
    share = [0] * 4
    for x, g in zip(xs, run(exe, xs)):
        zeta = 2 / 3 * (-x) ** 1.5
        b = zeta * 2.0 ** -103 + zeta ** -2 * 2.0 ** -54 + 2.0 ** -104
        for j in range(4):
            share[j] += abs(g[j]) * 2.0 ** -55 <= prefactor(x, j) * b
    return [c / n for c in share]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--plain-eval", required=True)
    ap.add_argument("--eval", default=None)
    ap.add_argument("--n", type=int, default=1500)
    ap.add_argument("--jobs", type=int, default=14)
    a = ap.parse_args()
    for (lo, hi), (phase, sums, count) in bound(a.plain_eval, a.n,
                                                a.jobs).items():
        print(f"{lo:g} < -x < {hi:g}: {count} values beside zeros, error at "
              f"most {phase:.3f} |zeta| 2^-104 and {sums:.4f} w^2 2^-53 "
              "units of the prefactor")
    if a.eval:
        for lo, hi in ((100, 1e4), (1e4, 1e8), (1e8, 1e9), (1e9, 2.0 ** 32)):
            share = redo_share(a.eval, lo, hi)
            print(f"refined on {lo:g} < -x < {hi:g}: " +
                  ", ".join(f"{name} {s:.5f}" for name, s in
                            zip(("Ai", "Ai'", "Bi", "Bi'"), share)))


if __name__ == "__main__":
    main()

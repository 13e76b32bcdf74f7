#!/usr/bin/env python3
"""The bound behind the real Taylor steps' redo next to the zeros
(src/accurate/taylor.cpp, NearAZero): the step's own error on x < 0, in
units of the last place of the envelope, against the model
(|x0| / 100 + 0.05) ((16 d)^2 + 0.05), and how often the code's test sends
a value to the redo.

    tools/real_zero_bound.py --step-eval OLD/airy_eval [--eval build/airy_eval]

The step's error can only be seen where no redo hides it: --step-eval is an
airy_eval built from a version before the redo (e.g. 1dfaab2), whose real
steps are the same operations. Of 4 000 000 random points on -100 < x < 0
it keeps the values within 0.002 of their envelope (where the rounding of
the result is negligible against the step's error) and prints the largest
error over the model. With --eval it then prints the share of values on
-100 < x < -10 and -10 < x < 0 whose test asks for the redo.
"""
import argparse
import math
import multiprocessing
import random
import subprocess

import mpmath as mp

U = 2.0 ** -53


def run(exe, xs):
    out = subprocess.run([exe, "--accurate"],
                         input="".join(f"x {x.hex()}\n" for x in xs),
                         capture_output=True, text=True, check=True).stdout
    return [[float.fromhex(t) for t in line.split()]
            for line in out.splitlines()]


def node(x):
    return round(x * 8) / 8


def envelopes(v, x0):
    """The code's envelope of each of the four values from the node's
    values v (Ai, Ai', Bi, Bi')."""
    s = max(-x0, 1.0)
    w = [v[0] ** 2 * s + v[1] ** 2, v[2] ** 2 * s + v[3] ** 2]
    return [math.sqrt(w[0] / s), math.sqrt(w[0]), math.sqrt(w[1] / s),
            math.sqrt(w[1])]


def reference(x):
    mp.mp.dps = 40
    xm = mp.mpf(x)
    x0 = mp.mpf(node(x))
    v = [mp.airyai(xm), mp.airyai(xm, 1), mp.airybi(xm), mp.airybi(xm, 1)]
    n = [mp.airyai(x0), mp.airyai(x0, 1), mp.airybi(x0), mp.airybi(x0, 1)]
    return v, envelopes([float(t) for t in n], float(x0))


def model(x):
    x0 = node(x)
    return (abs(x0) / 100 + 0.05) * ((16 * (x - x0)) ** 2 + 0.05)


def bound(step_eval, n, jobs):
    rng = random.Random(11)
    xs = [rng.uniform(-100.0, 0.0) for _ in range(n)]
    got = run(step_eval, xs)
    keep = []
    for x, g in zip(xs, got):
        e = envelopes(g, x)
        if any(abs(g[j]) < 0.004 * e[j] for j in range(4)):
            keep.append((x, g))
    with multiprocessing.Pool(jobs) as pool:
        refs = pool.map(reference, [x for x, _ in keep], chunksize=16)
    worst, count = 0.0, 0
    for (x, g), (v, env) in zip(keep, refs):
        for j in range(4):
            if abs(v[j]) < 0.002 * env[j]:
                err = float(abs(mp.mpf(g[j]) - v[j])) / env[j] / U
                worst = max(worst, err / model(x))
                count += 1
    return worst, count


def redo_share(exe, lo, hi, n=100000):
    """The share of values whose test asks for the redo, as the code
    decides it (the node's values from the same build)."""
    rng = random.Random(3)
    xs = [rng.uniform(lo, hi) for _ in range(n)]
    got = run(exe, xs)
    nodes = run(exe, [node(x) for x in xs])
    share = [0] * 4
    for x, g, nv in zip(xs, got, nodes):
        x0 = node(x)
        k = (-x0 + 5) * (256 * (x - x0) ** 2 + 0.05) / 128
        env = envelopes(nv, x0)
        for j in range(4):
            m = 2.0 ** math.floor(math.log2(abs(g[j]))) if g[j] else 0.0
            share[j] += m < k * env[j]
    return [c / n for c in share]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--step-eval", required=True)
    ap.add_argument("--eval", default=None)
    ap.add_argument("--n", type=int, default=4000000)
    ap.add_argument("--jobs", type=int, default=14)
    a = ap.parse_args()
    worst, count = bound(a.step_eval, a.n, a.jobs)
    print(f"{count} values within 0.002 of their envelope: step error at most "
          f"{worst:.3f} (|x0| / 100 + 0.05) ((16 d)^2 + 0.05) units of the "
          "envelope's last place")
    if a.eval:
        for lo, hi in ((-100.0, -10.0), (-10.0, 0.0)):
            share = redo_share(a.eval, lo, hi)
            print(f"redone on {lo:g} < x < {hi:g}: " +
                  ", ".join(f"{name} {s:.3f}" for name, s in
                            zip(("Ai", "Ai'", "Bi", "Bi'"), share)))


if __name__ == "__main__":
    main()

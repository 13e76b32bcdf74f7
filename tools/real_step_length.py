#!/usr/bin/env python3
"""How the real Taylor steps' errors on the positive axis grow with the
length of the step against the scale on which Ai and Bi change: the
largest error, in ulps of the true value (mpmath), of Ai(x) and Bi(x) for
2 < x < 100 by the node's range and by sqrt(x0) |d| (x0 the node, every
1/8, d = x - x0), behind the heads with c_2 d^2 in double-double on
x0 > 16 (RealStep's kLong, src/accurate/taylor_steps.inc).

    tools/real_step_length.py [--eval build/airy_eval] [--n N]

Give --eval an airy_eval built before those heads (e.g. b859ff7) to see
what the plain heads give, or the current one to see what the values give
now.
"""
import argparse
import math
import multiprocessing
import random
import subprocess

import mpmath as mp

from real_ulps import ulps

RANGES = [(2, 10), (10, 20), (20, 40), (40, 60), (60, 80), (80, 100)]
BINS = [0.0, 0.125, 0.25, 0.375, 0.5]  # to 0.625 = sqrt(100) / 16


def reference(x):
    mp.mp.dps = 40
    return [mp.airyai(x), mp.airybi(x)]


def table(exe, n, jobs):
    rng = random.Random(8)
    xs = [rng.uniform(2, 100) for _ in range(n)]
    out = subprocess.run([exe, "--accurate"],
                         input="".join(f"x {x.hex()}\n" for x in xs),
                         capture_output=True, text=True, check=True).stdout
    got = [[float.fromhex(t) for t in line.split()]
           for line in out.splitlines()]
    with multiprocessing.Pool(jobs) as pool:
        refs = pool.map(reference, xs, chunksize=64)
    worst = {}
    for x, g, r in zip(xs, got, refs):
        x0 = round(x * 8) / 8
        s = math.sqrt(x0) * abs(x - x0)
        row = next(i for i, (lo, hi) in enumerate(RANGES) if lo <= x0 < hi
                   or (i == len(RANGES) - 1 and x0 <= hi))
        col = max(i for i, b in enumerate(BINS) if s >= b)
        for f, (got_j, ref_j) in enumerate(((g[0], r[0]), (g[2], r[1]))):
            key = (f, row, col)
            worst[key] = max(worst.get(key, 0.0), ulps(got_j, ref_j))
    lines = []
    for f, name in enumerate(("Ai", "Bi")):
        heads = " | ".join(f"{b:g}-{e:g}"
                           for b, e in zip(BINS, BINS[1:] + [0.625]))
        lines += ["", f"{name}, worst ulps by sqrt(x0) |d|:", "",
                  f"| x0 | {heads} |", "|---" * (len(BINS) + 1) + "|"]
        for row, (lo, hi) in enumerate(RANGES):
            cells = [f"{worst[(f, row, c)]:.2f}" if (f, row, c) in worst
                     else "-" for c in range(len(BINS))]
            lines.append(f"| {lo}-{hi} | " + " | ".join(cells) + " |")
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--eval", default="build/airy_eval")
    ap.add_argument("--n", type=int, default=200000)
    ap.add_argument("--jobs", type=int, default=14)
    a = ap.parse_args()
    print("\n".join(table(a.eval, a.n, a.jobs)))


if __name__ == "__main__":
    main()

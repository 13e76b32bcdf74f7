#!/usr/bin/env python3
"""Accounts for the bits a change moved: given the requests and the outputs
of `airy_eval --accurate` before and after, measures every changed value
against mpmath (the measure of tools/accurate_accuracy.py) and prints how
many got better, worse or stayed as accurate.

    tools/compare_bits.py POINTS BEFORE AFTER [--show N]
"""
import argparse
import math
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accurate_accuracy  # noqa: E402


def parse(line):
    """The numbers of one output line; NaN for a missing or unreadable one."""
    out = []
    for t in line.split():
        try:
            out.append(float.fromhex(t))
        except ValueError:
            out.append(math.nan)
    return out + [math.nan] * (8 - len(out))


def task(item):
    kind, z = item
    return accurate_accuracy.reference((kind, z))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("points")
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--show", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    pts = open(a.points).read().split("\n")
    bef = open(a.before).read().split("\n")
    aft = open(a.after).read().split("\n")
    changed = []
    for p, b, f in zip(pts, bef, aft):
        if b != f and p:
            t = p.split()
            kind = t[0]
            z = (complex(float.fromhex(t[1]), float.fromhex(t[2]))
                 if kind in ("z", "zs") else float.fromhex(t[1]))
            changed.append((kind, z, parse(b), parse(f), p))
    print(f"{len(changed)} of {len(pts)} requests changed")
    with multiprocessing.Pool(a.jobs) as pool:
        refs = pool.map(task, [(k, z) for k, z, _, _, _ in changed],
                        chunksize=1)
    better = worse = same = 0
    worst = []
    top = {}
    top_before = {}
    sums = [0.0, 0.0, 0]
    for (kind, z, b, f, p), ref in zip(changed, refs):
        eb = accurate_accuracy.errors(kind, b, ref)
        ef = accurate_accuracy.errors(kind, f, ref)
        for j in range(4):
            if eb[j] is None:
                continue
            n = 2 if kind in ("z", "zs") else 1
            if b[n * j:n * j + n] == f[n * j:n * j + n]:
                continue
            x, y = eb[j], ef[j]
            if y is not None and (y > top.get(kind, (-1,))[0]
                                  or math.isnan(y)):
                top[kind] = (y, p, j)
            if x is not None and (x > top_before.get(kind, (-1,))[0]
                                  or math.isnan(x)):
                top_before[kind] = (x, p, j)
            if x is not None and y is not None and math.isfinite(x) \
                    and math.isfinite(y):
                sums[0] += x
                sums[1] += y
                sums[2] += 1
            x = math.inf if x is None or math.isnan(x) else x
            y = math.inf if y is None or math.isnan(y) else y
            if y < x:
                better += 1
            elif y > x:
                worse += 1
                worst.append((y - x, p, j, x, y))
            else:
                same += 1
    print(f"changed values: {better} better, {worse} worse, {same} as good")
    if sums[2]:
        print(f"  mean error of the changed values: {sums[0] / sums[2]:.3g}"
              f" before, {sums[1] / sums[2]:.3g} after")
    for kind, (y, p, j) in sorted(top_before.items()):
        print(f"  largest error before, {kind}: {y:.3g} at {p} function {j}")
    for kind, (y, p, j) in sorted(top.items()):
        print(f"  largest error after, {kind}: {y:.3g} at {p} function {j}")
    worst.sort(reverse=True)
    for d, p, j, x, y in worst[:a.show]:
        print(f"  worse: {p} function {j}: {x:.3g} -> {y:.3g}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Compares two builds of the accurate family bit for bit on a file of
requests (tools/gen_portable_points.py writes such files) and measures the
values that differ against mpmath, by the measure of
tools/accurate_accuracy.py (error relative to max(|true|, envelope)).

    tools/compare_accurate_builds.py OLD_EVAL NEW_EVAL POINTS [--jobs N]
                                     [--worst K]

Prints the number of values that differ, by the difference in units of
the last place, the NaN-only differences, and for the values that differ
the largest error of each build and how many got better or worse; with
--worst, the K changed values the new build is farthest off on."""
import argparse
import collections
import multiprocessing
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accurate_accuracy  # noqa: E402


def bits(x):
    return struct.unpack("<q", struct.pack("<d", x))[0]


def evaluate(exe, lines):
    out = subprocess.run([exe, "--accurate"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def measure(task):
    kind, arg, old, new = task
    ref = accurate_accuracy.reference((kind, arg))
    return (accurate_accuracy.errors(kind, old, ref),
            accurate_accuracy.errors(kind, new, ref))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("points")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--worst", type=int, default=0)
    a = ap.parse_args()
    lines = [l for l in open(a.points).read().splitlines() if l]
    old = evaluate(a.old, lines)
    new = evaluate(a.new, lines)
    by_ulps = collections.Counter()
    nan_sign = 0
    tasks = []
    for line, o, n in zip(lines, old, new):
        if o == n:
            continue
        kind = line.split()[0]
        ov = [float.fromhex(t) for t in o.split()]
        nv = [float.fromhex(t) for t in n.split()]
        for x, y in zip(ov, nv):
            if bits(x) == bits(y):
                continue
            if x != x and y != y:
                nan_sign += 1
            elif x != x or y != y:
                by_ulps["NaN against a number"] += 1
            else:
                by_ulps[abs(bits(x) - bits(y))] += 1
        if kind in ("z", "zs", "x", "xs") and any(
                bits(x) != bits(y) and not (x != x and y != y)
                for x, y in zip(ov, nv)):
            args = [float.fromhex(t) for t in line.split()[1:]]
            arg = complex(*args) if kind in ("z", "zs") else args[0]
            tasks.append((kind, arg, ov, nv))
    print("requests: %d, lines that differ: %d" % (
        len(lines), sum(o != n for o, n in zip(old, new))))
    print("values differing only in the sign or payload of a NaN: %d" %
          nan_sign)
    print("other values that differ, by ulps of difference: %s" %
          dict(sorted(by_ulps.items(), key=lambda kv: str(kv[0]))))
    if not tasks:
        return
    with multiprocessing.Pool(a.jobs) as pool:
        res = pool.map(measure, tasks)
    worst_old = worst_new = 0.0
    better = worse = same = 0
    unbounded = 0
    ranked = []
    for (kind, arg, _, _), (eo, en) in zip(tasks, res):
        for j, (x, y) in enumerate(zip(eo, en)):
            if x is None or y is None:
                continue
            if x == float("inf") or y == float("inf"):
                unbounded += 1  # a NaN or an infinity against a number
                continue
            worst_old = max(worst_old, x)
            worst_new = max(worst_new, y)
            ranked.append((y, x, kind, arg, j))
            if y < x:
                better += 1
            elif y > x:
                worse += 1
            else:
                same += 1
    print("points measured against mpmath: %d" % len(tasks))
    print("largest error among them: old %.3g, new %.3g (u = 1.11e-16)" %
          (worst_old, worst_new))
    print("values closer to mpmath: %d, farther: %d, equally close: %d, "
          "NaN or infinite in one build or both: %d" %
          (better, worse, same, unbounded))
    for y, x, kind, arg, j in sorted(ranked, reverse=True)[:a.worst]:
        print("%s %r value %d: new %.3g, old %.3g" % (kind, arg, j, y, x))


if __name__ == "__main__":
    main()

"""airy.airy against scipy.special.airy on the same arrays, in one run on one
core: 10^6 points in each region of the speed table of README.md (the rings
of bench/airy_bench.cpp, drawn the same way), the call on a scalar, and the
zero tables for nt = 10^7 (on every core this process may use). Prints the
tables of python/README-section.md in Markdown.

    VENV/bin/python python/bench/speed.py [--cpu N] [--points N]

Needs SciPy (python3-scipy) for its columns; without it they are left out."""
import argparse
import math
import os
import platform
import time
import timeit

import numpy as np

import airy
from regions import REGIONS, ring

def best(f, repeat=3):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times)


def per_call(f, arg, number=20000, repeat=5):
    t = timeit.Timer(lambda: f(arg))
    return min(t.repeat(repeat=repeat, number=number)) / number


def cpu_name():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cpu", type=int, default=None,
                        help="the core to pin to (default: the first usable)")
    parser.add_argument("--points", type=int, default=10**6)
    parser.add_argument("--zeros", type=int, default=10**7)
    args = parser.parse_args()
    try:
        import scipy
        import scipy.special as sc
    except ImportError:
        sc = None
    cores = sorted(os.sched_getaffinity(0))
    print("Machine: %s, %d usable cores; NumPy %s%s." % (
        cpu_name(), len(cores), np.__version__,
        ", SciPy %s" % scipy.__version__ if sc else ""))
    print()

    # The zeros first, on every usable core.
    print("| zeros, nt = %d, %d cores | seconds |" % (args.zeros, len(cores)))
    print("|---|---|")
    airy.ai_zeros(1000)
    for name, f in (("airy.ai_zeros", airy.ai_zeros),
                    ("airy.bi_zeros", airy.bi_zeros)):
        print("| `%s(%d)` | %.3f |" % (name, args.zeros,
                                        best(lambda: f(args.zeros))))
    print()

    cpu = args.cpu if args.cpu is not None else cores[0]
    os.sched_setaffinity(0, {cpu})
    print("One core (pinned to CPU %d), %d points per region, the best of 3 "
          "calls each, ns per point for all four values:" % (cpu,
                                                           args.points))
    print()
    head = "| | " + " | ".join(r[0] for r in REGIONS) + " | real, positive " \
        "(float64) |"
    print(head)
    print("|---" * (len(REGIONS) + 2) + "|")
    ours, theirs = [], []
    arrays = [ring(args.points, *r[1:]) for r in REGIONS]
    arrays.append(arrays[-1].real.copy())
    with np.errstate(all="ignore"):
        for z in arrays:
            ours.append(best(lambda: airy.airy(z)) / len(z) * 1e9)
            if sc:
                theirs.append(best(lambda: sc.airy(z)) / len(z) * 1e9)
    print("| `airy.airy` | " + " | ".join("%.0f" % t for t in ours) + " |")
    if sc:
        print("| `scipy.special.airy` | " + " | ".join(
            "%.0f" % t for t in theirs) + " |")
        print("| SciPy ÷ airy | " + " | ".join(
            "%.1f×" % (b / a) for a, b in zip(ours, theirs)) + " |")
    print()

    print("A call on one scalar, ns per call (the best of 5 × 20000 calls):")
    print()
    print("| | complex 0.5+0.5j | real 0.5 |")
    print("|---|---|---|")
    rows = [("`airy.airy`", airy.airy), ("`airy.ai`", airy.ai)]
    if sc:
        rows += [("`scipy.special.airy`", sc.airy)]
    calls = {}
    for name, f in rows:
        calls[name] = [per_call(f, 0.5 + 0.5j) * 1e9, per_call(f, 0.5) * 1e9]
        print("| %s | %.0f | %.0f |" % (name, *calls[name]))
    calls["`np.negative`"] = [per_call(np.negative, 0.5 + 0.5j) * 1e9,
                              per_call(np.negative, 0.5) * 1e9]
    print("| `np.negative` (a ufunc doing nothing) | %.0f | %.0f |" % tuple(
        calls["`np.negative`"]))
    if sc:
        a, b = calls["`airy.airy`"], calls["`scipy.special.airy`"]
        print("| airy.airy ÷ SciPy | %.2f | %.2f |" % (a[0] / b[0],
                                                      a[1] / b[1]))
    assert math.isfinite(ours[0])


if __name__ == "__main__":
    main()

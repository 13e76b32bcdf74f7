#!/usr/bin/env python3
"""Times scipy.special.airy, which gives Ai, Ai', Bi and Bi' together, on the
point sets of the benchmark target, and prints nanoseconds per point (all
four values) for each region as JSON: {"region:0": ns, ...}.

    build/bench/airy_bench --points_out=points.txt
    python3 tools/bench_scipy.py points.txt [--loops N]

Each region's 64 points are passed as one array, as a caller with many
points would; the median of repeated timings is reported. Needs SciPy
(Debian: python3-scipy); without it the script says so and exits with 2."""
import argparse
import json
import statistics
import sys
import time


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("points", help="the point sets, as written by "
                                       "airy_bench --points_out")
    parser.add_argument("--loops", type=int, default=200,
                        help="calls per timing; fewer for large point sets")
    args = parser.parse_args()
    loops = args.loops
    try:
        import numpy
        import scipy.special
    except ImportError:
        print("scipy is not importable; nothing timed", file=sys.stderr)
        sys.exit(2)
    regions = {}
    with open(args.points) as points:
        for line in points:
            region, re, im = line.split()
            regions.setdefault(int(region), []).append(
                complex(float.fromhex(re), float.fromhex(im)))
    result = {}
    for region, values in sorted(regions.items()):
        z = numpy.array(values, dtype=complex)
        samples = []
        for _ in range(9):
            start = time.perf_counter()
            for _ in range(loops):
                scipy.special.airy(z)
            samples.append((time.perf_counter() - start) / (loops * len(z)))
        result["region:%d" % region] = statistics.median(samples) * 1e9
    json.dump(result, sys.stdout)
    print()


if __name__ == "__main__":
    main()

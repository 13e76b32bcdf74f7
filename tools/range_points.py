#!/usr/bin/env python3
"""Writes a fixed set of requests for `airy_eval --accurate` (one a line) that
covers the accurate family's whole range: every magnitude from the smallest
subnormal to the largest double on random rays and on the rays where the
formulas switch or the exponentials balance, the axes, tiny imaginary parts
beside zero and subnormal real parts. Comparing the output of two builds on
these requests shows which bits a change moved.

    tools/range_points.py [N [RMAX]] > points

RMAX (default the largest double) caps the magnitudes of the random points.
"""
import argparse
import math
import random
import sys

DBL_MAX = sys.float_info.max


def main():
    parser = argparse.ArgumentParser(
        description=__doc__,
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("n", nargs="?", type=int, default=2000, metavar="N",
                        help="random points (default: %(default)s)")
    parser.add_argument("rmax", nargs="?", type=float, default=DBL_MAX,
                        metavar="RMAX", help="the largest magnitude of the "
                        "random points (default: the largest double)")
    args = parser.parse_args()
    n, rmax = args.n, args.rmax
    rng = random.Random(15)
    third = math.pi / 3
    rays = [0.0, third, 2 * third, math.pi / 2, math.pi, math.pi - 1e-12,
            third + 1e-9, third - 1e-9, 2 * third + 1e-9, 2 * third - 1e-9,
            2 * third + 1e-13, 2 * third - 1e-13]
    out = []

    def emit(re, im):
        for kind in ("z", "zs"):
            out.append(f"{kind} {float(re).hex()} {float(im).hex()}")

    def emit_real(x):
        for kind in ("x", "xs"):
            out.append(f"{kind} {float(x).hex()}")

    for _ in range(n):
        lr = rng.uniform(math.log(5e-324), math.log(rmax))
        r = math.exp(lr)
        ph = rng.choice(rays + [rng.uniform(-math.pi, math.pi)] * 6)
        ph = ph if rng.random() < 0.5 else -ph
        re, im = r * math.cos(ph), r * math.sin(ph)
        if math.isfinite(re) and math.isfinite(im):
            emit(re, im)
        emit_real(r if rng.random() < 0.5 else -r)
    # Near the largest double, on and off the axes.
    for k in range(40):
        x = DBL_MAX * (1 - k * 2.0 ** -52)
        emit_real(x)
        emit_real(-x)
        emit(x, rng.uniform(-1, 1) * x)
        emit(-x, rng.uniform(-1, 1) * x)
    # Tiny imaginary parts beside zero and subnormal real parts.
    for _ in range(200):
        im = math.exp(rng.uniform(math.log(5e-324), math.log(1e-150)))
        re = rng.choice([0.0, -0.0, 5e-324,
                         math.exp(rng.uniform(math.log(5e-324),
                                              math.log(1e-300)))])
        emit(re if rng.random() < 0.5 else -re, im)
    print("\n".join(out))


if __name__ == "__main__":
    main()

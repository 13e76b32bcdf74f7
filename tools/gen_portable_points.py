#!/usr/bin/env python3
"""Writes requests for build/airy_eval --accurate in every region of the
accurate family: complex points (unscaled and scaled) by modulus band and
near the rays where the methods change, real points on both sides, the
extremes (tiny, huge, infinite, NaN) and the zeros. Arguments are written in
hexadecimal, so each is read back exactly.

    tools/gen_portable_points.py [--per-band N] [--seed S] > points.txt

tests/data/portable_points.txt is the output with the defaults; the
portability check (tools/check_portable.sh) evaluates it with each build and
compares the output bytes.

    tools/gen_portable_points.py --sensitive EVAL --per-band 4000 --seed 5

writes instead the requests whose output from EVAL changes when the C
library's FMA variants are masked (GLIBC_TUNABLES, see check_portable.sh):
tests/data/libm_sensitive_points.txt is that output for the evaluator of
e311cb5, the last version that called the C library's exp, sincos, cbrt
and atan2 (164 of 264 252 requests on an x86-64 machine with FMA)."""
import argparse
import math
import os
import random
import subprocess
import sys

MASK = "glibc.cpu.hwcaps=-AVX2,-FMA"

BANDS = [(1e-300, 1e-100), (1e-100, 1e-3), (1e-3, 1.0), (1.0, 2.0),
         (2.0, 5.0), (5.0, 8.0), (8.0, 10.0), (10.0, 12.0), (12.0, 20.0),
         (20.0, 100.0), (100.0, 1e4), (1e4, 1e10), (1e10, 1e16),
         (1e16, 1e150), (1e150, 1e300)]
RAYS = [0.0, math.pi / 3, math.pi / 2, 2 * math.pi / 3, 5 * math.pi / 6,
        math.pi]


def log_uniform(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--per-band", type=int, default=40)
    ap.add_argument("--seed", type=int, default=17)
    ap.add_argument("--sensitive", metavar="EVAL")
    ap.add_argument("--check", action="store_true",
                    help="exit 1 if tests/data/portable_points.txt is not "
                         "what the defaults write")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    lines = []

    def z(x, y):
        for kind in ("z", "zs"):
            lines.append("%s %s %s" % (kind, float(x).hex(), float(y).hex()))

    def x(v):
        for kind in ("x", "xs"):
            lines.append("%s %s" % (kind, float(v).hex()))

    for lo, hi in BANDS:
        for _ in range(a.per_band):
            r = log_uniform(rng, lo, hi)
            ph = rng.uniform(-math.pi, math.pi)
            z(r * math.cos(ph), r * math.sin(ph))
        for _ in range(a.per_band // 2):
            r = log_uniform(rng, lo, hi)
            ph = rng.choice(RAYS) * rng.choice([-1, 1]) + \
                rng.uniform(-1e-3, 1e-3)
            z(r * math.cos(ph), r * math.sin(ph))
        for _ in range(a.per_band // 2):
            x(rng.choice([-1, 1]) * log_uniform(rng, lo, hi))
    for _ in range(a.per_band):  # just off the axes
        r = log_uniform(rng, 1e-2, 1e3)
        z(rng.choice([-1, 1]) * r, rng.choice([-1, 1]) * r * 1e-12)
        z(rng.choice([-1, 1]) * r * 1e-12, r)
    for v in (0.0, -0.0, 1.0, -1.0, 2.0, -2.3381074104597670, 5.0, 10.0,
              -10.0, 100.0, -100.0, 104.0, -1e10, 1e300, -1e300,
              math.inf, -math.inf, math.nan):
        x(v)
    special = [0.0, -0.0, 1.0, 10.0, 1e300, math.inf, -math.inf, math.nan]
    for re in special:
        for im in special:
            z(re, im)
    for s in list(range(1, 40)) + [100, 1000, 12345, 10**6, 2**31 - 1] + \
            [rng.randint(40, 2**31 - 1) for _ in range(a.per_band)]:
        lines.append("zero %d" % s)
        lines.append("tau %d" % s)
    if a.sensitive:
        text = "\n".join(lines) + "\n"

        def run(env):
            return subprocess.run([a.sensitive, "--accurate"], input=text,
                                  capture_output=True, text=True, env=env,
                                  check=True).stdout.splitlines()
        plain = run(dict(os.environ))
        masked = run(dict(os.environ, GLIBC_TUNABLES=MASK))
        lines = [l for l, p, m in zip(lines, plain, masked) if p != m]
    text = "\n".join(lines) + "\n"
    if a.check:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                            "tests", "data", "portable_points.txt")
        if open(path).read() != text:
            print("tests/data/portable_points.txt is out of date")
            sys.exit(1)
        print("tests/data/portable_points.txt is current")
        return
    sys.stdout.write(text)


if __name__ == "__main__":
    main()

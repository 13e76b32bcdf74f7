#!/usr/bin/env python3
"""Measures the accurate family's own elementary functions (src/accurate/
basic_math.h) against mpmath, in ulps of the exact value, and the C
library's functions on the same points for comparison.

    tools/basic_math_ulps.py [--eval build/basic_math_eval] [--n 20000]

The points of each domain are drawn from a fixed seed. An error in ulps is
|got - exact| / ulp(exact), ulp(v) = 2^(e - 52) for 2^e <= |v| < 2^(e+1);
subnormal results are counted apart, in units of 2^-1074 (the C library's
column leaves them in).
"""
import argparse
import math
import random
import subprocess

import mpmath as mp

mp.mp.prec = 200


def ulp(v):
    if v == 0:
        return mp.mpf(2) ** -1074
    e = mp.floor(mp.log(abs(v), 2))
    # Guard the floor against a log that lands just below an integer.
    if abs(v) < mp.mpf(2) ** e:
        e -= 1
    if abs(v) >= mp.mpf(2) ** (e + 1):
        e += 1
    return mp.mpf(2) ** max(e - 52, -1074)


def err(got, exact):
    return float(abs(mp.mpf(got) - exact) / ulp(exact))


def log_uniform(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def domains(n):
    rng = random.Random(2026)
    d = []
    d.append(("exp", "|x| <= ln2/2 (the reduced argument)",
              [(rng.uniform(-0.3466, 0.3466),) for _ in range(n)]))
    d.append(("exp", "|x| <= 1",
              [(rng.uniform(-1, 1),) for _ in range(n)]))
    d.append(("exp", "|x| <= 700",
              [(rng.uniform(-700, 700),) for _ in range(n // 4)]))
    d.append(("sincos", "|x| <= pi/4",
              [(rng.uniform(-0.7854, 0.7854),) for _ in range(n)]))
    d.append(("sincos", "1e-8 <= |x| <= 0.1",
              [(rng.choice([-1, 1]) * log_uniform(rng, 1e-8, 0.1),)
               for _ in range(n // 4)]))
    d.append(("sincosw", "|x| <= 10",
              [(rng.uniform(-10, 10),) for _ in range(n // 4)]))
    d.append(("cbrt", "1 <= x <= 1e10 (the zeros)",
              [(log_uniform(rng, 1, 1e10),) for _ in range(n)]))
    d.append(("cbrt", "1e-310 <= |x| <= 1e308",
              [(rng.choice([-1, 1]) * log_uniform(rng, 1e-310, 1e308),)
               for _ in range(n // 4)]))
    d.append(("atan2", "y, x uniform in [-1, 1]",
              [(rng.uniform(-1, 1), rng.uniform(-1, 1))
               for _ in range(n // 2)]))
    d.append(("atan2", "|y|, |x| log-uniform in [1e-300, 1e300]",
              [(rng.choice([-1, 1]) * log_uniform(rng, 1e-300, 1e300),
                rng.choice([-1, 1]) * log_uniform(rng, 1e-300, 1e300))
               for _ in range(n // 4)]))
    d.append(("hypot", "|x|, |y| log-uniform in [1e-300, 1e300]",
              [(log_uniform(rng, 1e-300, 1e300),
                log_uniform(rng, 1e-300, 1e300)) for _ in range(n // 4)]))
    d.append(("hypot", "x, y uniform in [-1, 1]",
              [(rng.uniform(-1, 1), rng.uniform(-1, 1))
               for _ in range(n // 4)]))
    d.append(("csqrt", "|x|, |y| log-uniform in [1e-300, 1e300]",
              [(rng.choice([-1, 1]) * log_uniform(rng, 1e-300, 1e300),
                rng.choice([-1, 1]) * log_uniform(rng, 1e-300, 1e300))
               for _ in range(n // 4)]))
    return d


def exact(name, args):
    if name == "exp":
        return [mp.exp(mp.mpf(args[0]))]
    if name in ("sincos", "sincosw"):
        x = mp.mpf(args[0])
        return [mp.sin(x), mp.cos(x)]
    if name == "cbrt":
        return [mp.cbrt(mp.mpf(args[0])) if args[0] > 0
                else -mp.cbrt(-mp.mpf(args[0]))]
    if name == "atan2":
        return [mp.atan2(mp.mpf(args[0]), mp.mpf(args[1]))]
    if name == "hypot":
        return [mp.hypot(mp.mpf(args[0]), mp.mpf(args[1]))]
    if name == "csqrt":
        r = mp.sqrt(mp.mpc(args[0], args[1]))
        return [r.real, r.imag]
    raise ValueError(name)


def libm(name, args):
    if name == "exp":
        return [math.exp(args[0])]
    if name in ("sincos", "sincosw"):
        return [math.sin(args[0]), math.cos(args[0])]
    if name == "cbrt" and hasattr(math, "cbrt"):
        return [math.cbrt(args[0])]
    if name == "atan2":
        return [math.atan2(args[0], args[1])]
    if name == "hypot":
        return [math.hypot(args[0], args[1])]
    return [None, None]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--eval", default="build/basic_math_eval")
    ap.add_argument("--n", type=int, default=20000)
    a = ap.parse_args()
    print("| function | domain | points | max ulp, own | max ulp, C library |")
    print("|---|---|---|---|---|")
    for name, label, pts in domains(a.n):
        text = "".join("%s %s\n" % (name, " ".join(x.hex() for x in p))
                       for p in pts)
        out = subprocess.run([a.eval], input=text, capture_output=True,
                             text=True, check=True).stdout.split("\n")
        worst = 0.0
        worst_libm = 0.0
        worst_sub = None  # over subnormal results, in units of 2^-1074
        have_libm = True
        for p, line in zip(pts, out):
            got = [float.fromhex(v) for v in line.split()]
            ref = exact(name, p)
            lib = libm(name, p)
            for g, r, l in zip(got, ref, lib):
                if 0 < abs(r) < mp.mpf(2) ** -1022:
                    worst_sub = max(worst_sub or 0.0, err(g, r))
                    continue
                worst = max(worst, err(g, r))
                if l is None:
                    have_libm = False
                else:
                    worst_libm = max(worst_libm, err(l, r))
        if worst_sub is not None:
            label += " (subnormal results: %.3f of 2^-1074)" % worst_sub
        print("| %s | %s | %d | %.3f | %s |" % (
            name, label.replace("|", "\\|"), len(pts), worst,
            "%.3f" % worst_libm if have_libm else "–"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes tests/data/exact_values.inc: the module's method evaluated a second
time, independently, over a few thousand points of every region, for a
bit-for-bit comparison with the module.

This is an emulation, not a port: the arithmetic is airylib.extended's
(64-bit extended intermediates, stored doubles rounded from there, signed
zeros, the platform's elementary functions and its atan2l).

Points where the run would end with a floating-point failure are left out;
other tests cover those. Some points write "exp: OVERFLOW error" first.
Needs mpmath and a C compiler. The output is the same on every run.
  python3 tools/gen_exact.py           writes the file
  python3 tools/gen_exact.py --check   writes nothing; exits 1 if the file is
                                       not current
"""
import math
import multiprocessing
import random
import sys

from airylib import outputs, paths
from airylib.extended import (D, X, Unsupported, add, argument, cexp, cpow,
                              div_real, modulus, mul, real_div, scale, sqrt,
                              sub)
from airylib.expansions import u, v


# Series: (start sum, start power, start factorial, n(k), first factor(k)).
def series(z, kind):
    if kind == "f":
        s, p, d, num, den = (1.0, 0.0), (1.0, 0.0), 1, lambda k: 3 * k - 2, lambda k: 3 * k - 2
    elif kind == "g":
        s, p, d, num, den = z, z, 1, lambda k: 3 * k - 1, lambda k: 3 * k - 1
    elif kind == "fp":
        p = mul(z, z)
        s, d, num, den = div_real(p, 2.0), 2, lambda k: 3 * k + 1, lambda k: 3 * k
    else:
        s, p, d, num, den = (1.0, 0.0), (1.0, 0.0), 1, lambda k: 3 * k - 1, lambda k: 3 * k - 2
    N = X(1)
    Dn = X(d)
    k = 1
    while True:
        N = N * num(k)
        for j in range(3):
            p = mul(p, z)
            Dn = Dn * (den(k) + j)
        t = div_real(scale(float(D(N)), p), D(Dn))
        s = add(s, t)
        k += 1
        if not modulus(t) > 1e-15:
            return s


AI_COEF = [1.0, -0.0694444444444444, 0.037133487654321, -0.0379930591278006,
           0.0576491904126697, -0.116099064025515, 0.291591399230751,
           -0.877666969510017, 3.07945303017317, -12.3415733323452]
AIP_COEF = [1.0, 0.0972222222222222, -0.0438850308641975, 0.0424628307898948,
            -0.0626621634920323, 0.124105896027275, -0.308253764901079,
            0.920479992412945, -3.21049358464862, 12.8072930807356]


def asymptotic(z, prime):
    coef = AIP_COEF if prime else AI_COEF
    w = cpow(z, 1.5)
    zeta = scale(0.6666666666666666, w)
    s = (1.0, 0.0)
    p = (1.0, 0.0)
    for k in range(1, 10):
        p = mul(p, zeta)
        s = add(s, real_div(coef[k], p))
    e = cexp((-zeta[0], -zeta[1]))
    q = cpow(z, 0.25 if prime else -0.25)
    r = scale(-0.28209479177387814 if prime else 0.28209479177387814, q)
    w = mul(r, e)
    return mul(w, s)


def front(z, prime, depth=0):
    t = 0.8660254037844386 if prime else 0.8660254037844385
    if depth < 4 and abs(D(argument(z))) > 2.0943951023931953:
        omega, omega2 = (-0.5, t), (-0.5, -t)
        plus, minus = (0.5, t), (0.5, -t)
        if prime:
            v1 = front(mul(omega, z), True, depth + 1)
            p1 = mul(plus, v1)
            v2 = front(mul(omega2, z), True, depth + 1)
            p2 = mul(minus, v2)
        else:
            v1 = front(mul(z, omega), False, depth + 1)
            p1 = mul(minus, v1)
            v2 = front(mul(z, omega2), False, depth + 1)
            p2 = mul(plus, v2)
        return add(p2, p1)
    if modulus(z) > 5:
        return asymptotic(z, prime)
    if prime:
        g, f = series(z, "gp"), series(z, "fp")
    else:
        g, f = series(z, "g"), series(z, "f")
    return sub(scale(0.355028053887817, f), scale(0.258819403792807, g))


def unit(theta):
    return cexp((0.0, theta))


def bi(z, prime):
    phase = 2.6179938779914944 if prime else 0.5235987755982988
    v1 = front(mul(z, unit(2.0943951023931953)), prime)
    p1 = mul(unit(phase), v1)
    v2 = front(mul(z, unit(-2.0943951023931953)), prime)
    p2 = mul(unit(-phase), v2)
    return add(p1, p2)


def rotated(z, prime):
    v = front(mul(unit(2.0943951023931953), z), prime)
    f = unit(0.5235987755982988)
    k = D(sqrt(3.141592653589793) * 2)
    return mul(scale(k, f), v)


def evaluate(z):
    try:
        return [front(z, False), front(z, True), bi(z, False), bi(z, True),
                rotated(z, False), rotated(z, True)]
    except Unsupported:
        return None


def points():
    rng = random.Random(20261222)
    pts = []

    def polar(r, th):
        return (r * math.cos(th), r * math.sin(th))

    for _ in range(700):  # the series' disc, every direction
        pts.append(polar(5 * math.sqrt(rng.random()), rng.uniform(-math.pi, math.pi)))
    for _ in range(500):  # just above |z| = 5
        pts.append(polar(rng.uniform(5, 6.5), rng.uniform(-math.pi, math.pi)))
    for _ in range(600):  # far, log-spaced out to 100
        pts.append(polar(10 ** rng.uniform(math.log10(6.5), 2), rng.uniform(-math.pi, math.pi)))
    ray = 2.0943951023931957
    for _ in range(500):  # within a few ulps of the rays
        th = ray
        for _ in range(rng.randrange(4)):
            th = math.nextafter(th, 4 if rng.random() < 0.5 else 0)
        sign = 1 if rng.random() < 0.5 else -1
        pts.append(polar(rng.choice([rng.uniform(0.1, 5), rng.uniform(5, 40)]), sign * th))
    for _ in range(200):  # the real axes and the exact |z| = 5
        x = rng.uniform(-60, 60)
        pts.append((x, 0.0))
    for _ in range(200):  # down to the subnormal range
        pts.append(polar(10 ** rng.uniform(-320, -8), rng.uniform(-math.pi, math.pi)))
    for _ in range(400):  # beyond 104 near the sector's edges: exp overflows
        pts.append(polar(10 ** rng.uniform(2, 4),
                         rng.choice([1, -1]) * rng.uniform(1.9, 2.3)))
    for re, im in [(5.0, 0.0), (-5.0, 0.0), (0.0, 5.0), (3.0, 4.0), (-3.0, -4.0),
                   (4.0, 3.0), (0.0, 0.0), (1.0, 0.0), (-1.0, 0.0)]:
        pts.append((re, im))
    pts += signed_zero_points()
    return pts


def signed_zero_points():
    """Points where the sign of a zero decides bits of the result: the real
    and imaginary axes with a zero part of either sign, zero and the smallest
    subnormals, and moduli just above 5 that round to 5 as doubles."""
    pts = []
    for x in [-0.5, -2.0, -5.0, -7.5, -20.0, 0.5, 2.0, 5.0, 7.5, 20.0]:
        pts += [(x, 0.0), (x, -0.0)]  # arg +-pi on the negative side
    for y in [3.0, -3.0, 7.5, -7.5]:
        pts += [(0.0, y), (-0.0, y)]
    tiny = 5e-324
    for re in [0.0, -0.0]:
        for im in [0.0, -0.0]:
            pts.append((re, im))
    pts += [(tiny, 0.0), (0.0, -tiny), (-tiny, 0.0), (-tiny, -0.0),
            (0.0, tiny), (-0.0, -tiny), (tiny, tiny), (-tiny, tiny),
            (tiny, -tiny), (2 * tiny, -0.0), (1e-300, -0.0), (-1e-300, -1e-310)]
    up = math.nextafter(3.0, 4.0)
    for z in [(5.0, 1e-8), (5.0, -1e-8), (-1e-8, 5.0), (1e-8, -5.0), (5.0, 1e-9),
              (3.0, 4.0 + 1e-15), (up, 4.0), (up, -4.0), (4.0, up), (4.0, -up)]:
        r = modulus(z)
        # Inside the sector, with a modulus that rounds to 5 as a double but
        # is above 5 unrounded: the comparison must send it to the expansion.
        inside = abs(D(argument(z))) <= 2.0943951023931953
        if inside and r > 5 and D(r) == 5.0:
            pts.append(z)
    return pts


def record(z):
    values = evaluate(z)
    if values is None:
        return None
    pairs = [z] + values
    return "    {" + ", ".join("{%s, %s}" % (float.hex(float(a)), float.hex(float(b)))
                               for a, b in pairs) + "},"


def check_coefficients():
    """The method's coefficients are (-1)^k u_k and (-1)^k v_k to the 15
    significant digits it gives them."""
    for k in range(1, 10):
        for given, exact in ((AI_COEF[k], (-1) ** k * u(k)),
                             (AIP_COEF[k], (-1) ** k * v(k))):
            assert float("%.15g" % exact) == given, (k, given, float(exact))


def generate(jobs):
    """[(path, text)] of the file this writes."""
    check_coefficients()
    pts = points()
    with multiprocessing.Pool(jobs) as pool:
        lines = [r for r in pool.map(record, pts, chunksize=8) if r is not None]
    print("%d of %d points" % (len(lines), len(pts)))
    text = ("// Written by tools/gen_exact.py; do not edit.\n"
            "// {z, Ai, Ai', Bi, Bi', rotated Ai, rotated Ai'}: the method "
            "emulated with 64-bit intermediates.\n" + "\n".join(lines) + "\n")
    return [(paths.EXACT_VALUES, text)]


def main():
    return outputs.run(__doc__, "tools/gen_exact.py", generate, jobs=True)


if __name__ == "__main__":
    sys.exit(main())

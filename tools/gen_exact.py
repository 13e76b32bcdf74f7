#!/usr/bin/env python3
"""Writes tests/data/exact_values.inc: the module's method evaluated a second
time, independently, over a few thousand points of every region, for a
bit-for-bit comparison with the module.

This is an emulation, not a port. Every extended intermediate is an mpmath
number at 64 bits of precision, rounded to nearest with ties to even; every
stored value is rounded to 53 bits from there; the real elementary functions
are the platform's (Python's math module calls the same C library the module
does, and its floats keep the sign of a zero). mpmath has no negative zero, so
every extended value carries the sign of its zero beside it (Ext below) and
follows the IEEE rules with rounding to nearest: a product or a quotient takes
the exclusive or of its operands' signs, an exact zero sum is -0 only when
both operands are -0, a difference is the sum with the negated operand, and a
value that rounds to zero as a double keeps its sign. The arctangent is the
one function taken from the platform in extended precision, as the method
prescribes: the C library's atan2l is not always correctly rounded, so a
small helper compiled here calls it.

Points where the run would end with a floating-point failure are left out;
other tests cover those. Some points write "exp: OVERFLOW error" first.
Needs mpmath and a C compiler; takes about half a minute with eight workers,
the most it starts. Output is the same on every run.
"""
import ctypes
import math
import multiprocessing
import os
import random
import subprocess
import tempfile

import mpmath as mp

mp.mp.prec = 64
DBL_MAX = 1.7976931348623157e308
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "exact_values.inc")

HELPER = r"""
#include <math.h>
#include <string.h>
/* atan2l(y, x) = sign * mantissa * 2^exponent, all 64 bits kept; the sign
   is the sign bit, so that atan2l(-0, x > 0) = -0 comes back as -0. */
void atan2l_parts(double y, double x, int* sign, unsigned long long* mantissa,
                  int* exponent) {
  long double a = atan2l(y, x);
  int e;
  long double m = frexpl(fabsl(a), &e); /* in [0.5, 1) */
  *sign = signbit(a) ? -1 : 1;
  *mantissa = (unsigned long long)ldexpl(m, 64);
  *exponent = e - 64;
}
"""


class Unsupported(Exception):
    """The point leaves what this emulation covers."""


def load_helper():
    tmp = tempfile.mkdtemp()
    src = os.path.join(tmp, "h.c")
    lib = os.path.join(tmp, "h.so")
    with open(src, "w") as f:
        f.write(HELPER)
    subprocess.check_call(["cc", "-O2", "-shared", "-fPIC", src, "-o", lib, "-lm"])
    h = ctypes.CDLL(lib)
    h.atan2l_parts.argtypes = [ctypes.c_double, ctypes.c_double,
                               ctypes.POINTER(ctypes.c_int),
                               ctypes.POINTER(ctypes.c_ulonglong),
                               ctypes.POINTER(ctypes.c_int)]
    return h


_helper = None


def atan2l(y, x):
    global _helper
    if _helper is None:
        _helper = load_helper()
    sign = ctypes.c_int()
    m = ctypes.c_ulonglong()
    e = ctypes.c_int()
    _helper.atan2l_parts(y, x, ctypes.byref(sign), ctypes.byref(m), ctypes.byref(e))
    return Ext(mp.ldexp(mp.mpf(sign.value * m.value), e.value), sign.value < 0)


class Ext:
    """An extended value: v, an mpmath number at 64 bits, and neg, its sign
    bit. neg only adds information when v is zero; for any other v it is
    v < 0. Operands may be Ext, float (its sign of zero kept) or int."""
    __slots__ = ("v", "neg")

    def __init__(self, v, neg=False):
        self.v = v
        self.neg = bool(v < 0) if v != 0 else bool(neg)

    def __neg__(self):
        return Ext(-self.v, not self.neg)

    def __add__(self, o):
        o = X(o)
        # An exact zero sum is +0 under rounding to nearest, unless both
        # operands are -0; two nonzero operands of one sign never give 0.
        return Ext(self.v + o.v, self.neg and o.neg)

    __radd__ = __add__

    def __sub__(self, o):
        return self + -X(o)

    def __rsub__(self, o):
        return X(o) + -self

    def __mul__(self, o):
        o = X(o)
        return Ext(self.v * o.v, self.neg != o.neg)

    __rmul__ = __mul__

    def __truediv__(self, o):
        o = X(o)
        if o.v == 0:
            raise Unsupported("division by zero")
        return Ext(self.v / o.v, self.neg != o.neg)

    def __rtruediv__(self, o):
        return X(o) / self


def X(v):
    """An extended value; a double converts exactly, its zero's sign kept."""
    if isinstance(v, Ext):
        return v
    if isinstance(v, float):
        return Ext(mp.mpf(v), math.copysign(1.0, v) < 0)
    return Ext(mp.mpf(v))


def D(v):
    """An extended value stored as a double: one rounding to nearest, ties to
    even, to 53 bits, or to a multiple of 2^-1074 below the normal range. A
    zero keeps its sign, and so does a value too small for the subnormals."""
    v = X(v)
    neg, v = v.neg, v.v
    if v == 0:
        return -0.0 if neg else 0.0
    if abs(v) < mp.ldexp(1, -1022):
        scaled = mp.ldexp(v, 1074)  # exact
        whole = mp.floor(scaled)
        rest = scaled - whole
        if rest > 0.5 or (rest == 0.5 and int(whole) % 2 == 1):
            whole += 1
        return math.copysign(math.ldexp(int(whole), -1074), -1.0 if neg else 1.0)
    with mp.workprec(53):
        f = float(+v)
    if math.isinf(f) or abs(f) > DBL_MAX:
        raise Unsupported("overflow")
    return f


# Complex values are (re, im) tuples of doubles.
def add(a, b):
    return (D(X(a[0]) + b[0]), D(X(a[1]) + b[1]))


def sub(a, b):
    return (D(X(a[0]) - b[0]), D(X(a[1]) - b[1]))


def mul(a, b):
    return (D(X(a[0]) * b[0] - X(a[1]) * b[1]),
            D(X(a[1]) * b[0] + X(a[0]) * b[1]))


def scale(x, a):
    return (D(X(x) * a[0]), D(X(x) * a[1]))


def div_real(a, x):
    return (D(X(a[0]) / x), D(X(a[1]) / x))


def real_div(x, a):
    n = D(X(a[0]) * a[0] + X(a[1]) * a[1])
    nr = D(X(x) * a[0])
    ni = D(X(x) * -a[1])
    return (D(X(nr) / n), D(X(ni) / n))


def modulus(a):
    # A sum of squares is +0 or positive, so the sign needs no keeping here.
    return mp.sqrt((X(a[0]) * a[0] + X(a[1]) * a[1]).v)


def argument(a):
    if a[0] == 0 and a[1] == 0:
        return X(0)
    return atan2l(a[1], a[0])


def cexp(a):
    if a[0] >= 709.7822265625:
        e = DBL_MAX  # after its message on standard error
    elif a[0] <= -708.39599609375:
        e = 0.0
    else:
        e = math.exp(a[0])
    if abs(a[1]) >= 2.0**53:
        raise Unsupported("domain")
    return (D(X(math.cos(a[1])) * e), D(X(math.sin(a[1])) * e))


def cpow(a, x):
    if a[0] == 0 and a[1] == 0 and x > 0:
        return (0.0, 0.0)
    try:
        r = math.pow(D(modulus(a)), x)
    except OverflowError:
        r = DBL_MAX  # after its message on standard error
    theta = D(X(x) * argument(a))
    return (D(X(math.cos(theta)) * r), D(X(math.sin(theta)) * r))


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
    k = D(X(mp.sqrt(mp.mpf(3.141592653589793))) * 2)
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


def main():
    pts = points()
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        lines = [r for r in pool.map(record, pts, chunksize=8) if r is not None]
    with open(OUT, "w") as out:
        out.write("// Written by tools/gen_exact.py; do not edit.\n")
        out.write("// {z, Ai, Ai', Bi, Bi', rotated Ai, rotated Ai'}: the method "
                  "emulated with 64-bit intermediates.\n")
        out.write("\n".join(lines) + "\n")
    print(len(lines), "of", len(pts), "points")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the reference data of the tests: tests/data/airy_values.inc and
tests/data/airy_zeros.inc. Rerun it after changing a point; never edit its
output by hand. Needs mpmath; the values are computed with 40 digits and
rounded to the nearest double, and the output is the same on every run.
  python3 tools/gen_reference.py           writes both files
  python3 tools/gen_reference.py --check   exits 1, naming the file, if either
                                           is not current

Each value case also carries a relative tolerance per function, derived here
from a model of the method's error, not from the module's results:
  - the series: rounding of each term, ~eps times the sum of the moduli of
    the terms (which is c1 f(|z|) + c2 g(|z|), all terms positive there),
    relative to |Ai| -- large where Ai is small, near z = 5;
  - the expansion: the first omitted term, |u_10| / |zeta|^10 (about 1e-7
    just above |z| = 5), plus rounding of zeta, which the exponential turns
    into a relative error of about eps |zeta|;
  - a rotation: the errors of the two rotated values, which add, relative to
    the value they sum to;
with a safety factor of 8 on the rounding parts and 4 on the truncation.
"""
import math
import sys

import mpmath as mp

from airylib import outputs, paths
from airylib.expansions import T_COEF, U_COEF, mpf, u, v

mp.mp.dps = 40
EPS = 2.0 ** -52
BOUND = 2.0943951023931953
OMEGA = mp.exp(2j * mp.pi / 3)
C1 = mp.mpf("0.355028053887817")
C2 = mp.mpf("0.258819403792807")
U10 = mpf(u(10))
V10 = mpf(abs(v(10)))


def series_sums(x, derivative):
    """c1 f(x) + c2 g(x) (or of f', g') at x = |z| > 0, where every term is
    positive, so it is the sum of the moduli of the terms at z."""
    if derivative:
        f = mp.diff(lambda t: series_f(t), x)
        g = mp.diff(lambda t: series_g(t), x)
    else:
        f, g = series_f(x), series_g(x)
    return C1 * abs(f) + C2 * abs(g)


def series_f(x):
    # f = (Ai + Bi/sqrt3) ... solve from Ai = c1 f - c2 g, Bi = sqrt3 (c1 f + c2 g)
    ai, bi = mp.airyai(x), mp.airybi(x)
    return (ai + bi / mp.sqrt(3)) / (2 * mp.airyai(0))


def series_g(x):
    ai, bi = mp.airyai(x), mp.airybi(x)
    return (bi / mp.sqrt(3) - ai) / (2 * -mp.airyai(0, 1))


def ai(z, derivative):
    return mp.airyai(z, 1 if derivative else 0)


def abs_error(z, derivative, depth=0):
    """Model of the absolute error of the module's Ai or Ai' at z."""
    value = abs(ai(z, derivative))
    angle = float(mp.arg(z)) if z != 0 else 0.0
    if depth < 4 and abs(angle) > BOUND:
        a = ai(OMEGA * z, derivative)
        b = ai(OMEGA**2 * z, derivative)
        return (abs_error(OMEGA * z, derivative, depth + 1)
                + abs_error(OMEGA**2 * z, derivative, depth + 1)
                + 8 * EPS * (abs(a) + abs(b)))
    r = abs(z)
    if r > 5:
        zeta = abs(mp.mpf(2) / 3 * z ** mp.mpf(1.5))
        trunc = (V10 if derivative else U10) / zeta**10
        return value * (4 * trunc + 8 * EPS * (zeta + 10))
    if r == 0:
        return 8 * EPS * value
    return 8 * EPS * (series_sums(r, derivative) + value)


def bi_abs_error(z, derivative):
    w1, w2 = OMEGA * z, OMEGA**2 * z
    return (abs_error(w1, derivative) + abs_error(w2, derivative)
            + 8 * EPS * (abs(ai(w1, derivative)) + abs(ai(w2, derivative))))


def rel(err, value):
    return float(err / abs(value)) if value != 0 else float(err)


def c_double(x):
    x = float(x)
    if x == 0:
        return "0.0"
    return repr(x)


def complex_text(z):
    return "{%s, %s}" % (c_double(mp.re(z)), c_double(mp.im(z)))


def value_case(re, im, note):
    z = mp.mpc(re, im)
    a, ap = mp.airyai(z), mp.airyai(z, 1)
    b, bp = mp.airybi(z), mp.airybi(z, 1)
    tols = [rel(abs_error(z, False), a), rel(abs_error(z, True), ap),
            rel(bi_abs_error(z, False), b), rel(bi_abs_error(z, True), bp)]
    tols = ["%.2e" % max(t, 4 * EPS) for t in tols]
    return ("    {%s, %s, %s, %s, %s, %s, %s, %s, %s},  // %s" %
            (complex_text(z), complex_text(a), complex_text(ap),
             complex_text(b), complex_text(bp), *tols, note))


def polar(r, theta):
    return r * math.cos(theta), r * math.sin(theta)


def value_points():
    pts = []
    for re, im in [(0.5, 0), (1, 0), (-2.25, 0), (1, 1), (0, 2.5), (2, -3),
                   (-1, 0.5), (-3, -2.75), (3, 4), (4.99951171875, 0),
                   (-5, 0), (0, -5), (4, 2.5), (-4.5, 0.125)]:
        pts.append((re, im, "series" if abs(complex(re, im)) <= 5 and
                    abs(math.atan2(im, re)) <= BOUND else "rotated series"))
    for re, im in [(5.0009765625, 0), (3, 4.0009765625), (-5.0009765625, 0),
                   (0, 5.25), (-2.5, 4.5), (5.5, -1)]:
        pts.append((re, im, "just above |z| = 5"))
    for re, im in [(10, 0), (7, 7), (-12, 0.5), (0, -15), (20, 20),
                   (-60, 0), (100, 3), (-6, -8), (104, 0), (-300, 1)]:
        pts.append((re, im, "far"))
    # On and within a few units in the last place of the rays
    # arg z = +-2pi/3, inside and outside |z| = 5.
    ray = 2.0943951023931957
    for r in (3.0, 8.0):
        for k in (-2, 0, 1, 3):
            theta = ray
            for _ in range(abs(k)):
                theta = math.nextafter(theta, 4 if k > 0 else 0)
            for sign in (1, -1):
                re, im = polar(r, sign * theta)
                pts.append((re, im, "near a ray"))
    return pts


# The first terms the zeros' expansions leave out: t^(2/3) times
# 162375596875/334430208 t^-10 for Ai, and 18683371/1244160 t^-8 for Ai'.
def zero_tolerances(s):
    if s <= 10:
        return 2 * EPS, 2 * EPS  # table entries: within one ulp
    t = 3 * mp.pi * (4 * s - 1) / 8
    tp = 3 * mp.pi * (4 * s - 3) / 8
    trunc = mpf(T_COEF[5]) * t**-10
    trunc_prime = mpf(U_COEF[4]) * tp**-8
    return float(2 * trunc + 4 * EPS), float(2 * trunc_prime + 4 * EPS)


def zero_cases():
    lines = []
    for s in list(range(1, 13)) + [20, 31, 100, 1000, 32767]:
        t = mp.airyaizero(s)
        tp = mp.airyaizero(s, derivative=1)
        tol, tol_prime = zero_tolerances(s)
        lines.append("    {%d, %s, %s, %.2e, %.2e}," %
                     (s, repr(float(-t)), repr(float(-tp)), tol, tol_prime))
    return lines


def text(header, lines):
    return ("// Written by tools/gen_reference.py; do not edit.\n" + header
            + "\n".join(lines) + "\n")


def generate():
    """The path and the full text of each file this writes."""
    return [
        (paths.AIRY_VALUES,
         text("// {z, Ai, Ai', Bi, Bi', relative tolerances of the four}, "
              "the values to 40 digits rounded to double.\n",
              [value_case(re, im, note) for re, im, note in value_points()])),
        (paths.AIRY_ZEROS,
         text("// {s, |a_s|, |a'_s|, relative tolerances}: the s-th zeros of "
              "Ai and Ai' to 40 digits, rounded to double.\n", zero_cases())),
    ]


def main():
    return outputs.run(__doc__, "tools/gen_reference.py", generate)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes tests/data/double_double_cases.inc: inputs of the accurate
family's double-double kernels and their exact results, for
tests/accurate/double_double_test.cpp. Sums, products, quotients and square
roots are exact rationals (fractions); the exponential, the sine and cosine
of small angles and the reduction of zeta modulo pi/2 come from mpmath at
several hundred digits. Random inputs
from a fixed seed and adversarial ones (cancellation, full mantissas, widely
apart exponents, the largest doubles).

    tools/gen_double_double_cases.py [--check]
"""
import math
import random
import sys
from fractions import Fraction as F

import mpmath as mp

from airylib import outputs, paths


def h(x):
    return float(x).hex()


def nearest(q):
    """q (a Fraction or mpf) rounded to the nearest double."""
    if isinstance(q, F):
        return float(q)  # Fraction.__float__ rounds correctly
    return mp.libmp.to_float(q._mpf_, rnd=mp.libmp.round_nearest)


def three(q):
    """q as t1 + t2 + t3, each the nearest double to what is left."""
    t1 = nearest(q)
    r = q - (F(t1) if isinstance(q, F) else mp.mpf(t1))
    t2 = nearest(r)
    r = r - (F(t2) if isinstance(q, F) else mp.mpf(t2))
    return t1, t2, nearest(r)


def dd(rng, lo_exp=-300, hi_exp=300):
    """A normalized double-double: |lo| <= ulp(hi) / 2."""
    hi = rng.choice((-1, 1)) * math.ldexp(1 + rng.random(),
                                          rng.randint(lo_exp, hi_exp))
    lo = rng.uniform(-0.5, 0.5) * math.ulp(hi)
    return hi, lo


def adversarial_doubles(rng):
    out = []
    for e in (-500, -60, -1, 0, 1, 52, 53, 400, 900):
        out += [math.ldexp(1.0, e), math.ldexp(2 - 2 ** -52, e),
                math.ldexp(1 + 2 ** -52, e), math.ldexp(1.5, e)]
    out += [-x for x in out]
    return out


def two_sum_cases(rng):
    adv = adversarial_doubles(rng)
    cases = []
    for _ in range(300):
        a = rng.choice(adv) if rng.random() < 0.3 else dd(rng)[0]
        if rng.random() < 0.3:
            b = -a * (1 + rng.choice((-1, 1)) * rng.randint(1, 8) * 2 ** -52)
        elif rng.random() < 0.5:
            b = rng.choice(adv)
        else:
            b = math.ldexp(rng.uniform(-2, 2), math.frexp(a)[1] -
                           rng.randint(0, 120))
        s = a + b
        cases.append((a, b, s, float(F(a) + F(b) - F(s))))
    return cases


def two_prod_cases(rng):
    adv = [x for x in adversarial_doubles(rng) if abs(x) < 2 ** 400]
    cases = []
    for _ in range(300):
        a = rng.choice(adv) if rng.random() < 0.3 else dd(rng, -400, 400)[0]
        b = rng.choice(adv) if rng.random() < 0.3 else dd(rng, -400, 400)[0]
        p = a * b
        if not (2 ** -900 < abs(p) < 2 ** 990):
            continue
        cases.append((a, b, p, float(F(a) * F(b) - F(p))))
    return cases


def dd_cases(rng, op):
    cases = []
    for i in range(400):
        if op == "sqrt":
            a = dd(rng, -600, 600)
            a = (abs(a[0]), a[1] if a[0] > 0 else -a[1])
            if i % 3 == 0:
                a = (abs(a[0]), 0.0)
            cases.append((a, (0.0, 0.0), three(None if False else
                                               sqrt_exact(F(a[0]) + F(a[1])))))
            continue
        a = dd(rng, -200, 200)
        if op == "add" and rng.random() < 0.4:
            # Cancellation in the high words.
            b = (-a[0], rng.uniform(-0.5, 0.5) * math.ulp(a[0]))
        elif op == "add" and rng.random() < 0.3:
            b = (-a[0] * (1 + 2 ** -52), rng.uniform(-0.5, 0.5) *
                 math.ulp(a[0]))
        else:
            b = dd(rng, -200, 200)
        if op == "div" and b[0] == 0:
            continue
        fa = F(a[0]) + F(a[1])
        fb = F(b[0]) + F(b[1])
        exact = {"add": fa + fb, "mul": fa * fb, "div": fa / fb,
                 "muld": fa * F(b[0])}[op]
        if exact == 0:
            continue
        if op == "muld":
            b = (b[0], 0.0)
        cases.append((a, b, three(exact)))
    return cases


def sqrt_exact(q):
    """sqrt(q) to 200 bits as a Fraction (more than three doubles hold)."""
    n, d = q.numerator, q.denominator
    s = 400
    r = math.isqrt((n << (2 * s)) // d)
    return F(r, 1 << s)


def exp_cases(rng):
    mp.mp.prec = 300
    cases = []
    for _ in range(300):
        hi = rng.uniform(-745, 709)
        lo = rng.uniform(-0.5, 0.5) * math.ulp(hi)
        e = mp.exp(mp.mpf(hi) + mp.mpf(lo))
        k = int(mp.floor(mp.log(e, 2)))
        m = e / mp.mpf(2) ** k
        cases.append(((hi, lo), k, three(m)))
    for hi in (0.0, 1e-20, -1e-20, 0.5 * math.log(2), 709.78, -745.1,
               math.log(2) * 1000, -math.log(2) * 1000):
        e = mp.exp(mp.mpf(hi))
        k = int(mp.floor(mp.log(e, 2)))
        cases.append(((hi, 0.0), k, three(e / mp.mpf(2) ** k)))
    return cases


def random_angles(rng, top, scales):
    """300 double-double angles below top times one of the scales."""
    angles = []
    for _ in range(300):
        hi = rng.uniform(-top, top) * rng.choice(scales)
        angles.append((hi, rng.uniform(-0.5, 0.5) * math.ulp(hi)))
    return angles


def sin_cos(hi, lo):
    """sin and cos of hi + lo, each as three doubles."""
    a = mp.mpf(hi) + mp.mpf(lo)
    return three(mp.sin(a)), three(mp.cos(a))


def sin_cos_cases(rng):
    """Double-double angles |x| <= pi/4 (reduced phases, and the Taylor
    steps' zeta - zeta0 up to 0.6) with their sine and cosine."""
    mp.mp.prec = 300
    angles = [(0.0, 0.0), (1e-300, 0.0), (-0.6, 0.0), (0.6, 2 ** -54 * 0.6),
              (math.pi / 4, 0.0), (-math.pi / 4, 0.0), (-2 ** -30, 0.0),
              (1 / 128, 0.0), (3 / 128, -2 ** -60), (-101 / 128, 0.0)]
    angles += random_angles(rng, 0.79, (1.0, 1e-3, 1e-9))
    return [((hi, lo),) + sin_cos(hi, lo) for hi, lo in angles]


def phase_cases(rng):
    """Double-double phases as the expansions take them (Im zeta, up to
    2^22 quadrants and a few beyond), their sine and cosine, and whether
    they lie beyond."""
    mp.mp.prec = 300
    half_pi = mp.pi / 2
    angles = [(0.0, 0.0), (math.pi / 4, 0.0), (-math.pi / 4, 0.0),
              (math.pi / 2, 0.0), (-math.pi, 0.0), (6.5e6, 0.0),
              (6.6e6, 0.0), (1e12, 0.0), (-2.0 ** 49, 0.0)]
    for k in (1, 2, 3, 7, 1000, 2 ** 21 + 5):
        near = mp.mpf(k) * half_pi
        hi = float(near)
        angles.append((hi, float(near - mp.mpf(hi))))
    angles += random_angles(rng, 6.5e6, (1.0, 1e-3, 1e-6))
    cases = []
    for hi, lo in angles:
        beyond = abs(int(mp.nint(mp.mpf(hi) * float(2 / mp.pi)))) >= 2 ** 22
        cases.append(((hi, lo),) + sin_cos(hi, lo) +
                     (1 if beyond and abs(hi) > math.pi / 4 else 0,))
    return cases


def sin_cos_dd_cases(rng):
    """Double-double phases up to 2^48 (the real oscillating values' zeta -
    pi/4 up to |x| = 2^32) with their sine and cosine: random, and beside
    half quadrants, where k rounded from x.hi alone can come out one off."""
    mp.mp.prec = 400
    half_pi = mp.pi / 2
    angles = [(float.fromhex("0x1.05b6c3951073fp+47"),
               float.fromhex("-0x1.a5ccac1e3c028p-8"))]
    for _ in range(150):
        hi = math.exp(rng.uniform(0, math.log(2.0 ** 48))) * rng.choice((1, -1))
        angles.append((hi, rng.uniform(-0.5, 0.5) * math.ulp(hi)))
    for _ in range(150):
        k = int(math.exp(rng.uniform(0, math.log(2.0 ** 47))))
        near = (k + mp.mpf(1) / 2 + mp.mpf(rng.uniform(-2, 2)) * 2 ** -8) * half_pi
        hi = float(near)
        angles.append((hi, float(near - mp.mpf(hi))))
    return [((hi, lo),) + sin_cos(hi, lo) for hi, lo in angles]


def zeta_cases(rng):
    """z with its zeta's real part and both parts modulo pi/2."""
    pts = []
    m = sys.float_info.max
    third = math.pi / 3
    for _ in range(150):
        r = math.exp(rng.uniform(math.log(2 ** 32), math.log(m)))
        ph = rng.choice((0.0, third, third + 1e-10, 2 * third,
                         2 * third - 1e-12, math.pi,
                         rng.uniform(0, math.pi), rng.uniform(0, math.pi)))
        x, y = r * math.cos(ph), r * math.sin(ph)
        if math.isfinite(x) and math.isfinite(y):
            pts.append((x, abs(y) if ph != math.pi else 0.0))
    pts += [(m, 0.0), (m, m), (-m, m), (-m, 0.0), (2.0 ** 32, 0.0),
            (2.0 ** 32 + 1, 1.0), (-2.0 ** 32 - 1, 0.0), (1.0, 2.0 ** 33),
            (-m, 5e-324), (5e-324, m), (-2.840200936441343e+216,
                                         1.641578975299588e-107),
            (-1e300, 1e-148), (1e300, 1e-148), (-1e20, 1e-9)]
    out = []
    for x, y in pts:
        mp.mp.dps = 40 + int(1.6 * math.log10(max(abs(x), y)))
        z = mp.mpc(x, y)
        zeta = mp.mpf(2) / 3 * z * mp.sqrt(z)
        row = [x, y]
        for part in (zeta.real, zeta.imag):
            k = int(mp.nint(part / (mp.pi / 2)))
            r = part - k * mp.pi / 2
            row += [k % 4, nearest(r), nearest(r - mp.mpf(nearest(r)))]
        re = zeta.real
        row += [nearest(re), nearest(re - mp.mpf(nearest(re)))
                if abs(re) < 2 ** 60 else 0.0]
        out.append(row)
    return out


def text():
    rng = random.Random(2024)
    lines = ["// Generated by tools/gen_double_double_cases.py; do not edit.",
             "// clang-format off"]
    lines.append("// {a, b, fl(a op b), exact error}")
    for name, cs in (("kTwoSumCases", two_sum_cases(rng)),
                     ("kTwoProdCases", two_prod_cases(rng))):
        lines.append(f"constexpr ExactPair {name}[] = {{")
        lines += [f"{{{h(a)}, {h(b)}, {h(s)}, {h(e)}}}," for a, b, s, e in cs]
        lines.append("};")
    lines.append("// {a.hi, a.lo, b.hi, b.lo, exact result as t1 + t2 + t3}")
    for name, op in (("kAddCases", "add"), ("kMulCases", "mul"),
                     ("kMulDoubleCases", "muld"), ("kDivCases", "div"),
                     ("kSqrtCases", "sqrt")):
        lines.append(f"constexpr DDCase {name}[] = {{")
        for a, b, t in dd_cases(rng, op):
            lines.append(f"{{{h(a[0])}, {h(a[1])}, {h(b[0])}, {h(b[1])}, "
                         f"{{{', '.join(h(v) for v in t)}}}}},")
        lines.append("};")
    lines.append("// {a.hi, a.lo, k, e^a / 2^k as t1 + t2 + t3}")
    lines.append("constexpr ExpCase kExpCases[] = {")
    for a, k, t in exp_cases(rng):
        lines.append(f"{{{h(a[0])}, {h(a[1])}, {k}, "
                     f"{{{', '.join(h(v) for v in t)}}}}},")
    lines.append("};")
    lines.append("// {x, y, Re zeta mod pi/2: quadrant, r (two words), the same"
                 " for Im zeta, Re zeta (two words; the second 0 when"
                 " huge)}")
    lines.append("constexpr ZetaCase kZetaCases[] = {")
    for row in zeta_cases(rng):
        x, y, q1, r1, s1, q2, r2, s2, re1, re2 = row
        re = h(re1) if math.isfinite(re1) else (
            "kInf" if re1 > 0 else "-kInf")
        lines.append(f"{{{h(x)}, {h(y)}, {q1}, {{{h(r1)}, {h(s1)}}}, {q2}, "
                     f"{{{h(r2)}, {h(s2)}}}, {{{re}, {h(re2)}}}}},")
    lines.append("};")
    lines.append("// {x.hi, x.lo, sin x and cos x, each as t1 + t2 + t3}")
    lines.append("constexpr SinCosCase kSinCosCases[] = {")
    for a, sn, cs in sin_cos_cases(rng):
        lines.append(f"{{{h(a[0])}, {h(a[1])}, "
                     f"{{{', '.join(h(v) for v in sn)}}}, "
                     f"{{{', '.join(h(v) for v in cs)}}}}},")
    lines.append("};")
    lines.append("// {x.hi, x.lo, sin x and cos x, each as t1 + t2 + t3}, |x| up"
                 " to 2^48")
    lines.append("constexpr SinCosCase kSinCosDDCases[] = {")
    for a, sn, cs in sin_cos_dd_cases(random.Random(2027)):
        lines.append(f"{{{h(a[0])}, {h(a[1])}, "
                     f"{{{', '.join(h(v) for v in sn)}}}, "
                     f"{{{', '.join(h(v) for v in cs)}}}}},")
    lines.append("};")
    lines.append("// {x.hi, x.lo, sin x and cos x, each as t1 + t2 + t3, whether"
                 " x lies beyond 2^22 quadrants}")
    lines.append("constexpr PhaseCase kPhaseCases[] = {")
    for a, sn, cs, beyond in phase_cases(rng):
        lines.append(f"{{{h(a[0])}, {h(a[1])}, "
                     f"{{{', '.join(h(v) for v in sn)}}}, "
                     f"{{{', '.join(h(v) for v in cs)}}}, {beyond}}},")
    lines.append("};")
    lines.append("// clang-format on")
    return "\n".join(lines) + "\n"


def main():
    return outputs.run(__doc__, "tools/gen_double_double_cases.py",
                       lambda: [(paths.DOUBLE_DOUBLE_CASES, text())])


if __name__ == "__main__":
    sys.exit(main())

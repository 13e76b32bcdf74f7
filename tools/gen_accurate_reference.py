#!/usr/bin/env python3
"""Writes tests/data/accurate_values.inc, the reference values of the tests
of the accurate Airy functions. Needs mpmath; values are computed at 40
digits (more where zeta is large) at the exact double arguments and rounded
to the nearest double; the output is the same on every run. Never edit the
output by hand: change a point here and rerun.

Each value case carries the denominators of the error measure the tests
use: max(|value|, S) with S = |Ai(wz)| + |Ai(w^2 z)| (Ai' for the
derivatives), or |value| for Ai, Ai' inside |ph z| < 2 pi / 3, both times the
scale factor for the scaled forms.
  python3 tools/gen_accurate_reference.py           writes the file
  python3 tools/gen_accurate_reference.py --check   writes nothing; exits 1
                                                    if it is not current
"""
import math
import multiprocessing
import random
import sys

import mpmath as mp

from airylib import expansions, outputs, paths
from airylib.rounding import DBL_MAX, nearest


def h(x):
    return float(x).hex() if math.isfinite(x) else (
        "kInf" if x > 0 else "-kInf")


def digits(z):
    # |z| itself may overflow a float near the largest doubles.
    z = complex(z)
    m = max(abs(z.real), abs(z.imag), 1.0)
    return 40 + int(1.6 * (math.log10(m) + 0.16))


def values(task):
    """[(value, denominator)] for Ai, Ai', Bi, Bi' at z, scaled or not."""
    z, scaled, real_axis_real_scale = task
    mp.mp.dps = digits(z)
    zc = mp.mpc(z)
    w = mp.exp(2j * mp.pi / 3)
    vals = [mp.airyai(zc), mp.airyai(zc, 1), mp.airybi(zc), mp.airybi(zc, 1)]
    s0 = abs(mp.airyai(w * zc)) + abs(mp.airyai(w * w * zc))
    s1 = abs(mp.airyai(w * zc, 1)) + abs(mp.airyai(w * w * zc, 1))
    inside = zc != 0 and abs(mp.arg(zc)) < 2 * mp.pi / 3
    dens = [abs(vals[j]) if (j < 2 and inside) else
            max(abs(vals[j]), s0 if j % 2 == 0 else s1) for j in range(4)]
    if scaled:
        zeta = mp.mpf(2) / 3 * zc ** mp.mpf(1.5)
        fa = mp.exp(zeta)
        if real_axis_real_scale:
            fa = abs(fa)
        fb = mp.exp(-abs(zeta.real))
        f = [fa, fa, fb, fb]
        vals = [v * g for v, g in zip(vals, f)]
        dens = [d * abs(g) for d, g in zip(dens, f)]
    return [(mp.mpc(v), d) for v, d in zip(vals, dens)]


def on_circle(r, ph):
    return complex(r * math.cos(ph), r * math.sin(ph))


def complex_points():
    third = math.pi / 3
    pts = [0j, complex(1e-300, 1e-300), complex(0.3, -0.2), complex(-1, 2),
           complex(2, 2), complex(-4.5, 0.7), complex(3.3, -4.1)]
    # Node cells: points on the edges and corners between nodes.
    pts += [complex(0.125, 0.125), complex(3.375, 2.625), complex(-9.875, 0.375),
            complex(-2.125, 1e-3), complex(7.125, -5.875)]
    # |z| = 10 from both sides and exactly (6 + 8i), all sectors.
    for ph in (0.1, 0.5, 1.0, third, 1.5, 2.0, 2 * third, 2.5, 3.0, 3.14):
        for r in (9.9999999, 10.0000001):
            pts.append(on_circle(r, ph))
    pts += [complex(6, 8), complex(-6, 8), complex(8, -6), complex(-8, -6)]
    # The switch of formulas at ph z = 2 pi / 3, both sides.
    for r in (10.5, 30, 200):
        for d in (-1e-9, 1e-9):
            pts.append(on_circle(r, 2 * third + d))
            pts.append(on_circle(r, -2 * third - d))
    # Rays ph = +-pi/3 (Bi's complex zeros near them) and neighbours.
    for r in (5, 12, 100, 1000):
        for ph in (third, third + 1e-6, third - 0.01, -third):
            pts.append(on_circle(r, ph))
    # Near the negative axis, where the two exponentials balance.
    pts += [complex(-20, 1e-300), complex(-20, 1e-10), complex(-5, -1e-5),
            complex(-1e4, 1e-3), complex(-1e4, -7.5), complex(-300, 2)]
    # Far out, where the values stay within the double range.
    pts += [on_circle(1e3, ph) for ph in (third, 2.9, math.pi - 1e-4)]
    pts += [on_circle(1e4, ph) for ph in (third + 1e-7, math.pi - 1e-6)]
    pts += [on_circle(50, 0.3), on_circle(60, -1.2), on_circle(80, 2.4)]
    rng = random.Random(10)
    for rmin, rmax in ((0, 5), (5, 10), (10, 100)):
        for _ in range(8):
            pts.append(on_circle(rng.uniform(rmin, rmax),
                                 rng.uniform(-math.pi, math.pi)))
    return pts


def scaled_complex_points():
    third = math.pi / 3
    pts = [complex(1e-300, -1e-300), complex(-2e-120, 3e-170),
           complex(0.5, 0.5), complex(-3, 1), complex(9.99, 0.2),
           complex(-9.0, 4.6), complex(10.01, -0.3), complex(-30, 0.1),
           complex(-30, -1e-5), complex(200, 150), on_circle(1e3, 2.5),
           on_circle(1e4, 1.0), on_circle(1e4, math.pi - 1e-3),
           on_circle(1e4, -0.2),
           # Im zeta beside a half quadrant: its quadrant came out one off.
           complex(1537701267.7690208, -4275287109.7770534),
           # On the negative axis (Im z = +0) the scaled Ai and Ai' carry
           # e^zeta = e^(-i (2/3)|x|^(3/2)): the Taylor region, the
           # expansions, and the fixed-point zeta beyond 2^32.
           complex(-2.0, 0.0), complex(-30.0, 0.0), complex(-150.0, 0.0),
           complex(-3e4, 0.0), complex(-5e12, 0.0),
           # Past Cody and Waite's 2^22 quadrants, and beyond 2^32 where
           # two roundings of the factor reached 2.02e-16.
           complex(-1545331.9446412579, 0.0),
           complex(-5817891731.720861, 0.0)]
    # Beyond |z| = 1e10 only the scaled Ai and Ai' of |ph z| < 2 pi / 3 are
    # free of the phase of Im zeta: see include/airy/airy.h.
    far = [on_circle(1e20, 0.5), on_circle(1e50, -1.9), on_circle(1e100, 2.0),
           on_circle(1e100, 0.0)]
    return pts, far


def real_points():
    pts = [0.0, 1e-300, -1e-300, 0.125, -0.125, 1.0, -2.338107410459767,
           -1.0187929716474710, -1.1737132227091279, -2.2944396826141227,
           5.0, -5.0, 9.999999999, 10.0, 10.000000001, -9.999999999, -10.0,
           -10.000000001, 20.0, -20.0, 55.5, 100.0, 103.9, 104.3, -100.0,
           -1234.5, -1e4, -1e6, -1e8, -3e9, -5e10,
           # The real nodes end at |x| = 100.
           99.99999999, 100.0, 100.00000001, -99.99999999, -100.0,
           -100.00000001, 99.97, -99.93]
    rng = random.Random(11)
    pts += [rng.uniform(-10, 10) for _ in range(10)]
    pts += [rng.uniform(10, 100) for _ in range(5)]
    pts += [-math.exp(rng.uniform(math.log(10), math.log(1e6)))
            for _ in range(5)]
    return pts


def scaled_real_points():
    # The scaled nodes start at x = 2.
    return [0.0, 0.5, 1.9999999999, 2.0, 2.0000000001, 3.0, 9.999999999,
            10.000000001, 57.123, 99.99999999,
            100.00000001, 150.0, 1e4, 1e20, 1e100, 1e300, -0.5, -12.0,
            -100.00000001, -1e4]



TERMS_FROM = [float.fromhex(t) for t in (
    "0x1.8e38e38e38e39p+54 0x1.ad07ce209523ep+26 0x1.c21aa41337ea9p+17 "
    "0x1.6a45f5c91f7f4p+13 0x1.ff43f439f871fp+10 0x1.4dffa6a6399d1p+9 "
    "0x1.3465315c8fadap+8 0x1.603957cf8e99bp+7 0x1.ce77dd0ab4744p+6 "
    "0x1.4e335042b6501p+6 0x1.02ad4137e2edap+6 0x1.a53fe70b77be8p+5 "
    "0x1.6466235b13561p+5 0x1.3698321bea3a7p+5 0x1.150e2cede5cd6p+5 "
    "0x1.f78e95d182d13p+4").split()]


def around(x, n=1):
    """x and its n neighbouring doubles on each side."""
    out = [x]
    lo = hi = x
    for _ in range(n):
        lo = math.nextafter(lo, -math.inf)
        hi = math.nextafter(hi, math.inf)
        out += [lo, hi]
    return out


def sweep_complex_points():
    """Both sides of every switch off the axis, the Taylor cells' corners,
    the far range on every ray; a fixed seed."""
    rng = random.Random(150)
    third = math.pi / 3
    pts = []
    # Cell corners and edges of the 1/4 grid: Locate rounds at odd 1/8s.
    for _ in range(150):
        while True:
            j = rng.randint(-40, 39)
            k = rng.randint(0, 39)
            if (j + 0.5) ** 2 + (k + 0.5) ** 2 < 39.5 ** 2:
                break
        cx, cy = (2 * j + 1) / 8, (2 * k + 1) / 8
        if rng.random() < 0.5:
            cx, cy = rng.choice(around(cx)), rng.choice(around(cy))
        else:
            cx = rng.choice(around(cx))
            cy = cy - 1 / 8 + rng.random() / 4
        if cy == 0:
            continue
        pts.append(complex(cx, cy))
    # The term counts of the Taylor steps switch at |z|^2 = 4.5, 18, 50, and
    # the methods at |z| = 10: both sides on random rays.
    for r2 in (4.5, 18.0, 50.0, 100.0):
        for _ in range(12):
            ph = rng.uniform(0.01, math.pi - 0.01)
            r = math.sqrt(r2) * (1 + rng.choice((-1, 1)) * 1e-13)
            pts.append(on_circle(r, ph))
    # The expansion's term count switches at |zeta| = TERMS_FROM[n - 1].
    for t in TERMS_FROM:
        r = (1.5 * t) ** (2 / 3)
        if r < 10:
            continue
        for sgn in (-1, 1):
            pts.append(on_circle(r * (1 + sgn * 1e-12),
                                 rng.uniform(-math.pi, math.pi)))
    # The fixed-point zeta starts at |Re z| or |Im z| = 2^32.
    for v in around(2.0 ** 32):
        for im in (1.0, 3e9, -2.0 ** 31):
            pts.append(complex(-v, im))
            pts.append(complex(im, v))
    # Every ray out to the largest doubles; on and beside the rays where
    # the phase or the balance of the exponentials changes.
    rays = [0.05, third, third + 1e-9, 0.5 * math.pi, 2 * third,
            2 * third - 1e-12, 2 * third + 1e-12, 2.5, math.pi - 1e-9]
    for _ in range(500):
        r = math.exp(rng.uniform(math.log(10), math.log(1e308)))
        ph = rng.choice(rays + [rng.uniform(-math.pi, math.pi)] * 3)
        z = on_circle(r, ph if rng.random() < 0.5 else -ph)
        if math.isfinite(z.real) and math.isfinite(z.imag) and z.imag != 0:
            pts.append(z)
    for _ in range(300):
        pts.append(on_circle(rng.uniform(0, 10), rng.uniform(-math.pi,
                                                             math.pi)))
    # The values named when the range was extended: e^-|Re zeta| Bi at
    # 1e100 on every ray, e^zeta Ai' near the largest doubles.
    pts += [on_circle(1e100, ph) for ph in (0.0, third, 0.5 * math.pi,
                                            2 * third, 2.5, math.pi - 1e-3,
                                            -third, -2 * third)]
    m = sys.float_info.max
    pts += [complex(m, m), complex(-m, m), complex(m, 1.0), complex(-m, 1e-300),
            complex(1.0, m), complex(5e-324, m), complex(-m, -m / 3)]
    # Beside the negative axis far out, where the values stay in the range
    # (|Re zeta| ~ |Im z| sqrt|z| small): the tiny part must keep its bits.
    for _ in range(40):
        r = math.exp(rng.uniform(math.log(1e4), math.log(1e300)))
        pts.append(complex(-r, rng.uniform(-300, 300) / math.sqrt(r)))
    # Zero and subnormal real parts beside tiny imaginary ones.
    for re in (0.0, -0.0, 5e-324, -1e-310):
        for im in (5e-324, 1e-170, 1.5e-162, 1e-100):
            pts.append(complex(re, im))
    return pts


def sweep_real_points():
    rng = random.Random(151)
    pts = []
    # Node edges of the 1/8 real grid (TaylorReal rounds at odd 1/16s).
    for _ in range(200):
        j = rng.randint(-1600, 1599)
        pts.append(rng.choice(around((2 * j + 1) / 16)))
    for x in (2.0, 10.0, 100.0):
        pts += around(x, 2) + around(-x, 2)
    for t in TERMS_FROM:
        x = (1.5 * t) ** (2 / 3)
        if x > 100:
            pts += [x * (1 - 1e-12), x * (1 + 1e-12)]
            pts += [-x * (1 - 1e-12), -x * (1 + 1e-12)]
    pts += around(-2.0 ** 32) + around(2.0 ** 32)
    for _ in range(250):
        pts.append(rng.uniform(-100, 100))
    for _ in range(250):
        x = math.exp(rng.uniform(math.log(100), math.log(1.7e308)))
        pts.append(-x if rng.random() < 0.6 else x)
    m = sys.float_info.max
    pts += [m, -m, math.nextafter(m, 0), -math.nextafter(m, 0), 5e-324,
            -5e-324, 1e-310, -1e100, -1e300, -1e12, -5.7e10]
    # Where x^(3/2) leaves the double range but the values do not.
    pts += [1e205, -1e205, 1e250, -1e250]
    # Where a redo bound with half its margin leaves a value 0.96 and 0.74
    # ulps off (a mutation run's witnesses).
    pts += [-98.93358852387453, -563800.604063907]
    return pts


def near_zero_points():
    """The doubles at and beside real zeros of Ai, Ai', Bi and Bi' on the
    Taylor region, where the values are far below their envelope, and both
    sides of the distances at which the series about a zero changes its
    number of terms or gives way to a step."""
    mp.mp.dps = 40
    pts = []
    for kind in range(4):
        for s in (1, 2, 3, 7, 20, 60, 120, 200, 212):
            p = expansions.zero(kind, s)
            pts += around(float(p), 2)
            for q in (1 / 64, 1 / 4):
                e = math.sqrt(q / max(-float(p), 1.0))
                for side in (1 - 1e-9, 1 + 1e-9):
                    pts += [float(p) + e * side, float(p) - e * side]
    return pts


def far_zero_points():
    """Beyond the Taylor region, points at 1e-2, 1e-4 and 1e-6 of a
    quarter period from zeros of the four functions, where the values are
    well below their envelope but still to be faithfully rounded."""
    mp.mp.dps = 40
    pts = []
    for s in (300, 3000, 30000):
        for p in expansions.zeros(s):
            step = math.pi / 2 / math.sqrt(-float(p))
            for f in (1e-2, 1e-4, 1e-6):
                pts += [float(p) - f * step, float(p) + f * step]
    # The doubles at and beside zeros out to x ~ -4.3e9 (s = 6e13), where a
    # value's parts cancel to as little as 2^-43 of the envelope.
    for s in (213, 1000, 10 ** 4, 10 ** 6, 10 ** 9, 10 ** 12, 6 * 10 ** 13):
        mp.mp.dps = 40 + int(2 * math.log10(s))
        for p in expansions.zeros(s):
            pts += around(float(p), 2)
    # Phases beside a half quadrant, whose quadrant, rounded from the high
    # word alone, came out one off.
    pts += [-3597978884.829432, -3695311750.844654, -4148140503.5296836]
    return pts


def long_step_points():
    """The positive axis where a step is long against the scale 1/sqrt(x0)
    of Ai and Bi: both sides of sqrt(x0) |d| = 1/4 and of x0 = 16 (the
    heads take c_2 d^2 beyond), the cells' far ends, and values that were 1
    ulp off or more when c_2 d^2 was in double."""
    pts = around(16.0625, 2)
    for x0 in (25.0, 49.0, 81.0, 100.0):
        for side in (-1, 1):
            d = 0.25 / math.sqrt(x0)
            pts += [x0 + side * d * (1 - 1e-12), x0 + side * d * (1 + 1e-12)]
    for x0 in (90.0, 95.0, 99.875):
        pts += [math.nextafter(x0 + 1 / 16, 0.0), x0 - 1 / 16]
    pts += [92.06164515784612, 99.43716416684347, 97.56212661145297,
            98.43780176065067, 84.43837872614, 94.06304341416809,
            96.56224404534095]
    return pts


def overflow_sign_points():
    """Points where a value is beyond the double range in both parts."""
    rng = random.Random(152)
    out = []
    for _ in range(60):
        r = math.exp(rng.uniform(math.log(200), math.log(1e15)))
        ph = rng.uniform(math.pi / 3 + 0.05, math.pi - 0.05)
        out.append(on_circle(r, ph if rng.random() < 0.5 else -ph))
    out.append(complex(4.6e11, -2.4e12))
    return out


def threshold(f, target, lo, hi):
    """x with log|f(x)| = log(target) between lo and hi."""
    mp.mp.dps = 40
    g = lambda x: mp.log(abs(f(x))) - mp.log(target)
    return mp.findroot(g, (mp.mpf(lo), mp.mpf(hi)), solver="anderson")


def limit_cases():
    """Real points just inside and just outside the double range."""
    mp.mp.dps = 40
    tiny = mp.mpf(2) ** -1075
    cases = []
    for j, f, target, lo, hi in (
            (0, mp.airyai, tiny, 105, 109),
            (1, lambda x: mp.airyai(x, 1), tiny, 105, 109),
            (2, mp.airybi, mp.mpf(DBL_MAX), 102, 106),
            (3, lambda x: mp.airybi(x, 1), mp.mpf(DBL_MAX), 102, 106)):
        x0 = threshold(f, target, lo, hi)
        for x in (nearest(x0 * (1 - mp.mpf(10) ** -9)),
                  nearest(x0 * (1 + mp.mpf(10) ** -9))):
            mp.mp.dps = 40
            cases.append((x, j, nearest(f(mp.mpf(x)))))
    # The normal range's lower end, where Ai turns subnormal.
    x0 = threshold(mp.airyai, mp.mpf(2) ** -1022, 100, 106)
    x = nearest(x0 * (1 + mp.mpf(10) ** -6))
    cases.append((x, 0, nearest(mp.airyai(mp.mpf(x)))))
    return cases


def complex_limit_cases():
    """Complex points beyond the double range: (re, im, j, overflow)."""
    out = []
    for ph, r in ((math.pi / 2, 140.0), (0.3, 120.0), (2.0, 110.0)):
        z = on_circle(r, ph)
        out.append((z, 2, True))
        if abs(ph) > math.pi / 3:
            out.append((z, 0, True))
    out.append((on_circle(115.0, 0.2), 0, False))
    out.append((on_circle(115.0, 0.2), 1, False))
    return out


def single_fault_cases():
    """Points where exactly one of the four values leaves the double range
    (only Bi' can: beyond Bi's threshold Bi' is out too, and where Ai or Ai'
    underflows Bi and Bi' overflow): (z, function, overflows)."""
    mp.mp.dps = 40
    x3 = threshold(lambda x: mp.airybi(x, 1), mp.mpf(DBL_MAX), 102, 106)
    x2 = threshold(mp.airybi, mp.mpf(DBL_MAX), 102, 106)
    out = []
    for t in (mp.mpf(1) / 4, mp.mpf(1) / 2, mp.mpf(3) / 4):
        x = nearest(x3 + t * (x2 - x3))
        for z in (complex(x, 0.0), complex(x, 1e-3), complex(x, -0.25)):
            zc = mp.mpc(z)
            vals = [mp.airyai(zc), mp.airyai(zc, 1), mp.airybi(zc),
                    mp.airybi(zc, 1)]
            out_of = [max(abs(v.real), abs(v.imag)) > DBL_MAX for v in vals]
            tiny = [abs(v) < mp.mpf(2) ** -1074 for v in vals]
            if out_of == [False, False, False, True] and not any(tiny):
                out.append((z, 3, True))
    return out


def zero_row(s):
    mp.mp.dps = 60
    a, ap, b, bp = expansions.zeros(s)
    return [a, mp.airyai(a, 1), ap, mp.airyai(ap), b, mp.airybi(b, 1), bp,
            mp.airybi(bp)]


def generate(jobs):
    """[(path, text)] of the file this writes."""
    cpts = complex_points()
    spts, sfar = scaled_complex_points()
    rpts = real_points()
    srpts = scaled_real_points()
    sweep = sweep_complex_points()
    cpts += sweep
    spts += sweep
    rsweep = sweep_real_points()
    rpts += (rsweep + near_zero_points() + far_zero_points() +
             long_step_points())
    srpts += [x for x in rsweep if x > 0] + [-1e300, -1e100, -5e12]
    opts = overflow_sign_points()
    zs = [1, 2, 3, 10, 19, 20, 21, 22, 100, 1000, 10**6, 2**31 - 1]
    tasks = ([(z, False, False) for z in cpts] +
             [(z, True, False) for z in spts + sfar] +
             [(complex(x), False, False) for x in rpts] +
             [(complex(x), True, x < 0) for x in srpts])
    tasks += [(z, False, False) for z in opts]
    with multiprocessing.Pool(jobs) as pool:
        res = pool.map(values, tasks, chunksize=2)
        zrows = pool.map(zero_row, zs)
    ores = res[len(res) - len(opts):]
    limits = limit_cases()
    climits = complex_limit_cases()

    def in_range(r, check):
        # Values outside the normal range are the limit tests' business.
        mask = 0
        for j, (val, _) in enumerate(r):
            if (check >> j) & 1 and mp.mpf(2) ** -1022 <= abs(val) <= DBL_MAX:
                mask |= 1 << j
        return hex(mask)

    def complex_case(z, r, check):
        check = in_range(r, int(check, 16))
        v = []
        for val, _ in r:
            v += [h(nearest(val.real)), h(nearest(val.imag))]
        d = [h(nearest(den)) for _, den in r]
        return (f"{{{h(z.real)}, {h(z.imag)}, {{{', '.join(v)}}}, "
                f"{{{', '.join(d)}}}, {check}}},")

    def real_case(x, r):
        v = [h(nearest(val.real)) for val, _ in r]
        # What the rounded value misses, for the tests in ulps.
        res = [h(nearest(val.real - nearest(val.real)))
               if math.isfinite(nearest(val.real)) else "0x0p+0"
               for val, _ in r]
        d = [h(nearest(den)) for _, den in r]
        return (f"{{{h(x)}, {{{', '.join(v)}}}, {{{', '.join(res)}}}, "
                f"{{{', '.join(d)}}}, {in_range(r, 15)}}},")

    out = ["// Generated by tools/gen_accurate_reference.py; do not edit.",
           "// clang-format off",
           "// {re, im, {Ai, Ai', Bi, Bi' as re, im}, {denominators},"
           " functions checked}"]
    i = 0
    out.append("constexpr ComplexCase kComplexCases[] = {")
    for z in cpts:
        out.append(complex_case(z, res[i], "0xf"))
        i += 1
    out.append("};")
    out.append("constexpr ComplexCase kScaledComplexCases[] = {")
    for z in spts:
        out.append(complex_case(z, res[i], "0xf"))
        i += 1
    for z in sfar:
        out.append(complex_case(z, res[i], "0x3"))
        i += 1
    out.append("};")
    out.append("// {x, {Ai, Ai', Bi, Bi'}, {true - value}, {denominators},"
               " functions checked}")
    out.append("constexpr RealCase kRealCases[] = {")
    for x in rpts:
        out.append(real_case(x, res[i]))
        i += 1
    out.append("};")
    out.append("constexpr RealCase kScaledRealCases[] = {")
    for x in srpts:
        out.append(real_case(x, res[i]))
        i += 1
    out.append("};")
    out.append("// {x, function, true value rounded: 0 or infinity beyond the"
               " range}")
    out.append("constexpr LimitCase kLimitCases[] = {")
    for x, j, v in limits:
        out.append(f"{{{h(x)}, {j}, {h(v)}}},")
    out.append("};")
    out.append("// {re, im, function, overflows (else underflows to 0)}")
    out.append("constexpr ComplexLimitCase kComplexLimitCases[] = {")
    for z, j, ov in climits:
        out.append(f"{{{h(z.real)}, {h(z.imag)}, {j}, "
                   f"{'true' if ov else 'false'}}},")
    out.append("};")
    out.append("// {re, im, function, sign of re, sign of im}: both parts"
               " beyond the range")
    out.append("constexpr OverflowSignCase kOverflowSignCases[] = {")
    for z, r in zip(opts, ores):
        for j, (val, _) in enumerate(r):
            if abs(val.real) > DBL_MAX and abs(val.imag) > DBL_MAX:
                out.append(f"{{{h(z.real)}, {h(z.imag)}, {j}, "
                           f"{int(mp.sign(val.real))}, "
                           f"{int(mp.sign(val.imag))}}},")
    out.append("};")
    out.append("// {re, im, function, overflows (else underflows)}: the only"
               " value out of range")
    out.append("constexpr ComplexLimitCase kSingleFaultCases[] = {")
    for z, j, ov in single_fault_cases():
        out.append(f"{{{h(z.real)}, {h(z.imag)}, {j}, "
                   f"{'true' if ov else 'false'}}},")
    out.append("};")
    out.append("// {s, a, Ai'(a), a', Ai(a'), b, Bi'(b), b', Bi(b')}, the zeros"
               " rounded to nearest")
    out.append("constexpr ZeroCase kZeroCases[] = {")
    for s, row in zip(zs, zrows):
        out.append(f"{{{s}, {{{', '.join(h(nearest(x)) for x in row)}}}}},")
    out.append("};")
    out.append("// clang-format on")
    return [(paths.ACCURATE_VALUES, "\n".join(out) + "\n")]


def main():
    return outputs.run(__doc__, "tools/gen_accurate_reference.py", generate,
                       jobs=True)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the tables the accurate Airy functions are computed from:
nodes.inc, coefficients.inc and real_zeros.inc beside the accurate family's
sources (their paths: tools/airylib/paths.py). Needs mpmath; the output is
the same on every run.
  python3 tools/gen_accurate_tables.py           writes the three files
  python3 tools/gen_accurate_tables.py --check   writes nothing; exits 1,
                                                 naming the file, if one
                                                 is not current

  - the node values Ai, Ai', Bi, Bi' as double-double numbers on the grid
    (j + i k)/4, k >= 0, over the cells that meet the disk |z| <= 10, from
    which the Taylor steps start (the lower half follows by conjugation);
  - the same nodes for the scaled forms, with sqrt(z0) and Re zeta(z0), so
    that a scaled step needs only e^(zeta(z) - zeta(z0));
  - on the real axis, nodes j/8 for |x| <= 100 with the values of Ai, Ai',
    Bi, Bi' in double-double and the Taylor coefficients c_2 .. c_17 of Ai
    and Bi, so that a real step is one polynomial;
  - for 2 <= x <= 100 the Taylor coefficients of the scaled real forms
    themselves, so that they cost no exponential;
  - the coefficients u_k, v_k of the large-argument expansions, and for each
    number of terms n the smallest |zeta| from which n terms are enough;
  - the first zeros and the companion values, where the expansions of the
    zeros in 1/t are not yet at rounding level;
  - every real zero of Ai, Ai', Bi and Bi' down to x = -REAL_ZERO_REACH in
    triple-double with its companion value in double-double, from which the
    real values next to a zero take their Taylor series.
"""
import multiprocessing
import sys

import mpmath as mp

from airylib import outputs, paths
from airylib import expansions
from airylib.expansions import mpf
from airylib.rounding import dd, hexs, nearest

DPS = 40
H = 4  # nodes per unit
RADIUS = 10
ZERO_TABLE = 20
REAL_ZERO_REACH = 101  # a little past the real nodes' |x| <= 100


def row_extent(k):
    # Cells are squares of side 1/H centred on the nodes; keep every node
    # whose cell meets the closed disk of radius RADIUS.
    half = mp.mpf(1) / (2 * H)
    y = max(mp.mpf(k) / H - half, 0)
    if y > RADIUS:
        return -1
    x = mp.sqrt(RADIUS**2 - y**2) + half
    return int(mp.floor(x * H))


def node_values(jk):
    mp.mp.dps = DPS
    j, k = jk
    z = mp.mpc(mp.mpf(j) / H, mp.mpf(k) / H)
    vals = [mp.airyai(z), mp.airyai(z, 1), mp.airybi(z), mp.airybi(z, 1)]
    out = []
    for v in vals:
        v = mp.mpc(v)
        out.extend(dd(v.real))
        out.extend(dd(v.imag))
    return out


def scaled_node_values(jk):
    """e^zeta0 (Ai, Ai'), e^-|Re zeta0| (Bi, Bi') at the node z0 (upper side
    of the cut for z0 < 0), then sqrt(z0) and Re zeta0 in double."""
    mp.mp.dps = DPS
    j, k = jk
    z = mp.mpc(mp.mpf(j) / H, mp.mpf(k) / H)
    root = mp.sqrt(z)
    zeta = mp.mpf(2) / 3 * z * root
    fa = mp.exp(zeta)
    fb = mp.exp(-abs(zeta.real))
    vals = [fa * mp.airyai(z), fa * mp.airyai(z, 1), fb * mp.airybi(z),
            fb * mp.airybi(z, 1)]
    out = []
    for v in vals:
        v = mp.mpc(v)
        out.extend(dd(v.real))
        out.extend(dd(v.imag))
    out += [nearest(mp.mpc(root).real), nearest(mp.mpc(root).imag),
            nearest(mp.mpc(zeta).real)]
    return out


REAL_H = 8  # real nodes per unit
REAL_REACH = 100  # the real table covers |x| <= REAL_REACH
REAL_TERMS = 16  # Taylor coefficients c_2 .. c_17 per node


def real_node(j):
    """Values and Taylor coefficients c_2.. of Ai and Bi at x0 = j / REAL_H."""
    mp.mp.dps = DPS
    x0 = mp.mpf(j) / REAL_H
    out = []
    for f in (mp.airyai, mp.airybi):
        c = [f(x0), f(x0, 1)]
        for n in range(0, REAL_TERMS + 2):
            if n + 2 >= len(c):
                prev = c[n - 1] if n >= 1 else 0
                c.append((x0 * c[n] + prev) / ((n + 1) * (n + 2)))
        out.append(dd(c[0]) + dd(c[1]) + tuple(nearest(v) for v in
                                                c[2:2 + REAL_TERMS]))
    return out


SCALED_FROM = 2  # scaled real nodes for 2 <= x <= REAL_REACH


def scaled_real_node(j):
    """Taylor coefficients g_0 .. g_17 at x0 = j / REAL_H of e^zeta Ai,
    e^zeta Ai', e^-zeta Bi, e^-zeta Bi' (zeta = (2/3) x^(3/2)); g_0, g_1 as
    double-double. The series of e^(zeta(x0 + d) - zeta(x0)) comes from the
    binomial series of (1 + d/x0)^(3/2), which converges for |d| < x0."""
    mp.mp.dps = DPS
    x0 = mp.mpf(j) / REAL_H
    n_all = REAL_TERMS + 2
    out = []
    p = [mp.mpf(0)] + [mp.mpf(2) / 3 * x0 ** mp.mpf(1.5) *
                       mp.binomial(mp.mpf(1.5), k) / x0 ** k
                       for k in range(1, n_all)]

    def exp_series(q):
        e = [mp.mpf(1)]
        for n in range(1, n_all):
            e.append(sum(k * q[k] * e[n - k] for k in range(1, n + 1)) / n)
        return e

    def times(a, b):
        return [sum(a[k] * b[n - k] for k in range(n + 1)) for n in range(n_all)]

    e_up = exp_series(p)
    e_down = exp_series([-v for v in p])
    zeta0 = mp.mpf(2) / 3 * x0 ** mp.mpf(1.5)
    for f, scale, e in ((mp.airyai, mp.exp(zeta0), e_up),
                        (mp.airybi, mp.exp(-zeta0), e_down)):
        c = [f(x0), f(x0, 1)]
        for n in range(0, n_all + 1):
            prev = c[n - 1] if n >= 1 else 0
            c.append((x0 * c[n] + prev) / ((n + 1) * (n + 2)))
        dc = [(n + 1) * c[n + 1] for n in range(n_all)]
        for series in (c[:n_all], dc):
            g = [scale * v for v in times(series, e)]
            out.append(dd(g[0]) + dd(g[1]) +
                       tuple(nearest(v) for v in g[2:2 + REAL_TERMS]))
    return out


def zero_row(s):
    mp.mp.dps = DPS
    a = mp.airyaizero(s)
    ap = mp.airyaizero(s, 1)
    b = mp.airybizero(s)
    bp = mp.airybizero(s, 1)
    return [nearest(a), nearest(mp.airyai(a, 1)), nearest(ap),
            nearest(mp.airyai(ap)), nearest(b), nearest(mp.airybi(b, 1)),
            nearest(bp), nearest(mp.airybi(bp))]


def td(x):
    """x as three doubles, each the nearest double to what the ones before
    leave."""
    hi = nearest(x)
    mid = nearest(mp.mpf(x) - hi)
    return hi, mid, nearest(mp.mpf(x) - hi - mid)


def real_zero_row(task):
    kind, s = task
    mp.mp.dps = 60
    z = expansions.zero(kind, s)
    f = (mp.airyai, mp.airybi)[kind // 2]
    # A zero of the function has the derivative beside it, and the reverse.
    w = f(z, 1 - kind % 2)
    return td(z) + dd(w)


def real_zero_count():
    """How many zeros of each function reach past -REAL_ZERO_REACH: the
    zeros of Ai and Bi' lie at zeta = (s - 1/4) pi, those of Ai' and Bi at
    (s - 3/4) pi, to within a few hundredths for s >= 1."""
    zeta = mp.mpf(2) / 3 * mp.mpf(REAL_ZERO_REACH) ** 1.5
    return int(mp.ceil(zeta / mp.pi + 1))


def generate(jobs):
    """[(path, text)] of the three files this writes."""
    mp.mp.dps = DPS
    rows = []
    k = 0
    while True:
        j = row_extent(k)
        if j < 0:
            break
        rows.append(j)
        k += 1
    points = [(j, k) for k, jmax in enumerate(rows)
              for j in range(-jmax, jmax + 1)]
    with multiprocessing.Pool(jobs) as pool:
        values = pool.map(node_values, points, chunksize=16)
        scaled_values = pool.map(scaled_node_values, points, chunksize=16)
        zeros = pool.map(zero_row, range(1, ZERO_TABLE + 1))
        real = pool.map(real_node,
                        range(-REAL_REACH * REAL_H, REAL_REACH * REAL_H + 1),
                        chunksize=16)
        nzeros = real_zero_count()
        real_zeros = pool.map(real_zero_row,
                              [(kind, s) for kind in range(4)
                               for s in range(1, nzeros + 1)], chunksize=8)
        scaled = pool.map(scaled_real_node,
                          range(SCALED_FROM * REAL_H, REAL_REACH * REAL_H + 1),
                          chunksize=16)

    nterms = 30
    us = [mpf(expansions.u(k)) for k in range(nterms + 1)]
    vs = [mpf(expansions.v(k)) for k in range(nterms + 1)]
    # n terms reach rounding level once 4 times the first neglected term is
    # below 2^-56 of the sum. The bound factors of DLMF 9.7(iv) reach 10-20
    # at |ph| = 2 pi / 3, but the error there is far below the bound: with
    # this choice the measured errors at |z| just above 10 did not change
    # from those of the bound-safe count (factor 20, 2^-57).
    thresholds = []
    for n in range(1, nterms + 1):
        c = max(abs(us[n]), abs(vs[n]))
        thresholds.append(nearest((4 * c * mp.mpf(2) ** 56) ** (mp.mpf(1) / n)))

    lines = ["// Generated by tools/gen_accurate_tables.py; do not edit.",
             "// clang-format off"]
    lines.append(f"constexpr int kNodesPerUnit = {H};")
    lines.append(f"constexpr int kNodeRows = {len(rows)};")
    lines.append("// Largest |j| of each row k of nodes (j + i k) / kNodesPerUnit.")
    lines.append("constexpr int kRowExtent[kNodeRows] = {" +
                 ", ".join(str(r) for r in rows) + "};")
    lines.append(f"constexpr int kNodeCount = {len(points)};")
    lines.append("// Per node: Ai, Ai', Bi, Bi', each as re hi, re lo, im hi, im lo.")
    lines.append("constexpr double kNodes[kNodeCount][16] = {")
    for (j, k), v in zip(points, values):
        lines.append("{" + ",".join(hexs(x) for x in v) + "},")
    lines.append("};")
    lines.append("// The same nodes for the scaled forms: e^zeta0 Ai, e^zeta0 Ai',")
    lines.append("// e^-|Re zeta0| Bi, e^-|Re zeta0| Bi' as above, then sqrt(z0) re,")
    lines.append("// im and Re zeta0 (z0 < 0 on the upper side of the cut).")
    lines.append("constexpr double kScaledComplexNodes[kNodeCount][19] = {")
    for v in scaled_values:
        lines.append("{" + ",".join(hexs(x) for x in v) + "},")
    lines.append("};")
    lines.append(f"constexpr int kRealNodesPerUnit = {REAL_H};")
    lines.append(f"constexpr int kRealReach = {REAL_REACH};")
    lines.append(f"constexpr int kRealTerms = {REAL_TERMS};")
    lines.append("// Per real node x0 = j / kRealNodesPerUnit, |x0| <= kRealReach, and")
    lines.append("// solution (Ai, Bi): y hi, y lo, y' hi, y' lo, c_2 .. c_17.")
    lines.append("constexpr double kRealNodes[2 * kRealReach * kRealNodesPerUnit + 1]"
                 "[2][4 + kRealTerms] = {")
    for row in real:
        lines.append("{" + ",".join("{" + ",".join(hexs(x) for x in sol) + "}"
                                    for sol in row) + "},")
    lines.append("};")
    lines.append(f"constexpr int kScaledFrom = {SCALED_FROM};")
    lines.append("// Per real node x0 = j / kRealNodesPerUnit, kScaledFrom <= x0 <=")
    lines.append("// kRealReach, for e^zeta Ai, e^zeta Ai', e^-zeta Bi, e^-zeta Bi':")
    lines.append("// g_0 hi, g_0 lo, g_1 hi, g_1 lo, g_2 .. g_17 of its Taylor series.")
    lines.append("constexpr double kScaledNodes[(kRealReach - kScaledFrom) * "
                 "kRealNodesPerUnit + 1][4][4 + kRealTerms] = {")
    for row in scaled:
        lines.append("{" + ",".join("{" + ",".join(hexs(x) for x in fn) + "}"
                                    for fn in row) + "},")
    lines.append("};")
    lines.append("// clang-format on")
    nodes = "\n".join(lines) + "\n"
    lines = ["// Generated by tools/gen_accurate_tables.py; do not edit.",
             "// clang-format off"]
    lines.append(f"constexpr int kExpansionTerms = {nterms + 1};")
    lines.append("constexpr double kU[kExpansionTerms] = {" +
                 ",".join(hexs(nearest(x)) for x in us) + "};")
    lines.append("constexpr double kV[kExpansionTerms] = {" +
                 ",".join(hexs(nearest(x)) for x in vs) + "};")
    lines.append("// kTermsFrom[n - 1]: |zeta| from which n terms suffice.")
    lines.append("constexpr double kTermsFrom[kExpansionTerms - 1] = {" +
                 ",".join(hexs(x) for x in thresholds) + "};")
    lines.append(f"constexpr int kZeroTable = {ZERO_TABLE};")
    lines.append("// Per s: a, Ai'(a), a', Ai(a'), b, Bi'(b), b', Bi(b').")
    lines.append("constexpr double kZeros[kZeroTable][8] = {")
    for row in zeros:
        lines.append("{" + ",".join(hexs(x) for x in row) + "},")
    lines.append("};")
    lines.append("// clang-format on")
    coefficients = "\n".join(lines) + "\n"
    lines = ["// Generated by tools/gen_accurate_tables.py; do not edit.",
             "// clang-format off"]
    lines.append(f"constexpr int kRealZeroCount = {nzeros};")
    lines.append("// Per function (Ai, Ai', Bi, Bi') and s = 1 .. kRealZeroCount: its")
    lines.append("// s-th zero as three doubles (hi, mid, lo), then the derivative there")
    lines.append("// (of Ai' and Bi': the function) as hi, lo.")
    lines.append("constexpr double kRealZeros[4][kRealZeroCount][5] = {")
    for kind in range(4):
        rows = real_zeros[kind * nzeros:(kind + 1) * nzeros]
        assert rows[-1][0] < -REAL_ZERO_REACH
        lines.append("{" + ",".join("{" + ",".join(hexs(x) for x in r) + "}"
                                    for r in rows) + "},")
    lines.append("};")
    lines.append("// clang-format on")
    return [(paths.ACCURATE_NODES, nodes),
            (paths.ACCURATE_COEFFICIENTS, coefficients),
            (paths.ACCURATE_REAL_ZEROS, "\n".join(lines) + "\n")]


def main():
    return outputs.run(__doc__, "tools/gen_accurate_tables.py", generate,
                       jobs=True)


if __name__ == "__main__":
    sys.exit(main())

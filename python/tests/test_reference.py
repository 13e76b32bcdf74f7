"""Values through the package against the mpmath references of
tests/data/accurate_values.inc (tools/gen_accurate_reference.py), in that
file's error measures and at the C++ tests' bounds (tests/accurate/cases.h):
2.5e-16 for complex arguments, scaled or not, where |z| <= 10 and 1.9e-16
beyond, relative to the larger of the value and the connection-formula
size; real x >= 0 in units in the last place of the true value (faithful),
x < 0 within 2^-52 of the larger of the value and that size; the zeros
against 40-digit zeros."""
import numpy as np
import pytest

import airy
from support import complex_array, read_rows

TAYLOR_BOUND = 2.5e-16  # |z| <= 10
EXPANSION_BOUND = 1.9e-16
NEGATIVE_BOUND = 2.0**-52
REAL_BOUND = 4.4e-16  # the zeros' companion values, relative


def real_ulp_bound(x, scaled, j):
    """RealUlpBound of tests/accurate/cases.h."""
    if not scaled and j % 2 == 1:
        return np.where(x <= 100.0, 0.65, 1.0)
    return np.ones_like(x)


def cases(name, complex_arguments):
    rows = read_rows("accurate_values.inc", name)
    if complex_arguments:
        z = complex_array([r[0] for r in rows], [r[1] for r in rows])
        want = [complex_array([r[2 + 2 * j] for r in rows],
                              [r[3 + 2 * j] for r in rows])
                for j in range(4)]
        first = 10
        residual = None
    else:
        # x, the values, their residuals (true - value), the sizes, the check.
        z = np.array([r[0] for r in rows])
        want = [np.array([r[1 + j] for r in rows]) for j in range(4)]
        residual = [np.array([r[5 + j] for r in rows]) for j in range(4)]
        first = 9
    dens = [np.array([r[first + j] for r in rows]) for j in range(4)]
    check = np.array([r[first + 4] for r in rows], dtype=int)
    return z, want, residual, dens, check


@pytest.mark.parametrize("name, complex_arguments, four", [
    ("kComplexCases", True, airy.airy),
    ("kScaledComplexCases", True, airy.airye),
    ("kRealCases", False, airy.airy),
    ("kScaledRealCases", False, airy.airye),
])
def test_values_against_mpmath(name, complex_arguments, four):
    z, want, residual, dens, check = cases(name, complex_arguments)
    with np.errstate(all="ignore"):
        got = four(z)
    compared = 0
    for j in range(4):
        use = (check >> j) & 1 == 1
        if name == "kScaledRealCases" and j < 2:
            # The reference scales by |e^zeta| = 1 below 0, where these
            # follow SciPy and give NaN.
            assert np.isnan(got[j][use & (z < 0)]).all()
            use &= z >= 0
        if complex_arguments:
            err = np.abs(got[j][use] - want[j][use]) / np.maximum(
                dens[j][use], 2.0**-1022)
            zu = z[use]
            with np.errstate(over="ignore"):  # |z|^2 of the largest doubles
                r2 = zu.real * zu.real + zu.imag * zu.imag
            bound = np.where(r2 <= 100.0, TAYLOR_BOUND, EXPANSION_BOUND)
            assert (err <= bound).all(), (j, z[use][np.argmax(err / bound)])
        else:
            scaled = name == "kScaledRealCases"
            pos = use & (z >= 0)
            v = np.abs(want[j][pos])
            ulp = np.where(v < 2.0**-1022, 2.0**-1074,
                           np.nextafter(v, np.inf) - v)
            ulps = np.abs((got[j][pos] - want[j][pos]) - residual[j][pos]) / ulp
            assert (ulps <= real_ulp_bound(z[pos], scaled, j)).all(), (
                j, z[pos][np.argmax(ulps)])
            neg = use & (z < 0)
            if neg.any():
                err = np.abs(got[j][neg] - want[j][neg]) / np.maximum(
                    dens[j][neg], 2.0**-1022)
                assert err.max() <= NEGATIVE_BOUND, (j, z[neg][np.argmax(err)])
        compared += use.sum()
    assert compared > 0


def test_zeros_against_mpmath():
    rows = read_rows("accurate_values.inc", "kZeroCases")
    s = np.array([r[0] for r in rows])
    want = np.array([r[1:] for r in rows])
    # Each zero is the double nearest the true zero.
    for j, f in ((0, airy.ai_zero), (2, airy.ai_prime_zero),
                 (4, airy.bi_zero), (6, airy.bi_prime_zero)):
        np.testing.assert_array_equal(f(s), want[:, j])
    # The values beside them within 2 ulps, through the tables (of a size
    # that fits in memory: 2**31 - 1 zeros would take 64 GB).
    small = s <= 1000
    tables = airy.ai_zeros(1000) + airy.bi_zeros(1000)
    for table, j in zip(tables, (0, 2, 3, 1, 4, 6, 7, 5)):
        got = table[s[small] - 1]
        assert (np.abs(got - want[small, j]) <= REAL_BOUND * np.abs(
            want[small, j])).all(), j

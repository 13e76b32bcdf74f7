"""airy and airye as drop-ins for SciPy's: the same types, the same order and
scaling of the results, the same NaN for the real scaled Ai below 0, and
values within SciPy's own error. Skipped where SciPy is not installed.

SciPy's error bounds per region are its largest errors on these very points
as python/bench/accuracy.py measures them against mpmath (README-section.md),
rounded up, plus 1e-15 for this package's own."""
import os
import sys

import numpy as np
import pytest

import airy

sc = pytest.importorskip("scipy.special")

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "bench"))
import regions  # noqa: E402

# SciPy's largest error on the 200 points of each region.
SCIPY_ERROR = [4.3e-14, 4.0e-14, 2.1e-13, 8.2e-14, 1.7e-13]


def size(z):
    """max(|f|, S) for the four functions, S = |f(wz)| + |f(w^2 z)| for Ai
    and Bi with Ai's values (Ai' for the derivatives): the measure of
    tools/gen_accurate_reference.py, from this package's values."""
    w = np.exp(2j * np.pi / 3)
    s0 = np.abs(airy.ai(w * z)) + np.abs(airy.ai(w * w * z))
    s1 = np.abs(airy.ai_prime(w * z)) + np.abs(airy.ai_prime(w * w * z))
    return s0, s1


@pytest.mark.parametrize("region", range(len(SCIPY_ERROR)))
def test_values_within_scipy_error(region):
    z = regions.points(region, 200)
    ours = airy.airy(z)
    theirs = sc.airy(z)
    s0, s1 = size(z)
    inside = np.abs(np.angle(z)) < 2 * np.pi / 3
    for j in range(4):
        den = np.maximum(np.abs(ours[j]), s0 if j % 2 == 0 else s1)
        if j < 2:
            den = np.where(inside & (z != 0), np.abs(ours[j]), den)
        err = np.abs(ours[j] - theirs[j]) / den
        assert err.max() <= SCIPY_ERROR[region] + 1e-15, j


@pytest.mark.filterwarnings("ignore:invalid value:RuntimeWarning")
@pytest.mark.parametrize("f, g", [(airy.airy, sc.airy),
                                  (airy.airye, sc.airye)])
def test_same_conventions(f, g):
    rng = np.random.default_rng(2)
    x = np.concatenate([rng.uniform(-50, 50, 500), [0.0, -1.0, 1.0]])
    z = x + 1j * rng.uniform(-50, 50, x.size)
    for a in (x, z, x.astype(np.float32), z.astype(np.complex64)):
        with np.errstate(all="ignore"):
            ours = f(a)
            theirs = g(a)
        assert len(ours) == len(theirs) == 4
        for o, t in zip(ours, theirs):
            assert o.dtype == t.dtype
            # NaN where SciPy's is NaN (the real scaled Ai, Ai' below 0).
            np.testing.assert_array_equal(np.isnan(o), np.isnan(t))
            # The order and the scaling: values of all sizes here, so a
            # loose check (the accuracy is test_values_within_scipy_error's).
            ok = ~np.isnan(t)
            rtol = 1e-5 if a.dtype in (np.float32, np.complex64) else 1e-9
            np.testing.assert_allclose(o[ok], t[ok], rtol=rtol,
                                       atol=rtol * np.abs(t[ok]).max())


def test_zero_tables_agree_with_scipy():
    # SciPy's tables (specfun) are the less accurate: on these 200 its zeros
    # are up to 1.02e-12 from these (which are the nearest doubles, see
    # test_reference), its values beside them up to 1.59e-11.
    for ours, theirs in ((airy.ai_zeros(200), sc.ai_zeros(200)),
                         (airy.bi_zeros(200), sc.bi_zeros(200))):
        for j, (o, t) in enumerate(zip(ours, theirs)):
            assert o.shape == t.shape and o.dtype == t.dtype
            np.testing.assert_allclose(o, t, rtol=2e-12 if j < 2 else 2e-11)

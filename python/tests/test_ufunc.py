"""The functions are NumPy ufuncs and keep every convention of one:
broadcasting, out=, where=, strided and reversed views, scalars, lists,
the types of the results, __array_ufunc__ dispatch, the docstrings."""
import numpy as np
import pytest

import airy
import airy.classic
from support import bits, same_bits

# The arguments are drawn without regard to the functions' ranges: the real
# scaled Ai of x < 0 is NaN and invalid, the module overflows far out.
# test_errors checks those flags.
pytestmark = pytest.mark.filterwarnings(
    "ignore:.* encountered in:RuntimeWarning")

ONE_OUTPUT = [airy.ai, airy.ai_prime, airy.bi, airy.bi_prime, airy.ai_scaled,
              airy.ai_prime_scaled, airy.bi_scaled, airy.bi_prime_scaled]
FOUR_OUTPUTS = [airy.airy, airy.airye]
ZEROS = [airy.ai_zero, airy.ai_prime_zero, airy.bi_zero, airy.bi_prime_zero]
CLASSIC = [airy.classic.airy_ai, airy.classic.airy_ai_prime,
           airy.classic.airy_bi, airy.classic.airy_bi_prime,
           airy.classic.airy_ai_rotated, airy.classic.airy_ai_prime_rotated,
           airy.classic.airy_all]
CLASSIC_ZEROS = [airy.classic.airy_tau, airy.classic.airy_tau_prime]
EVERY = ONE_OUTPUT + FOUR_OUTPUTS + ZEROS + CLASSIC + CLASSIC_ZEROS

RNG = np.random.default_rng(7)
Z = (RNG.uniform(-12, 12, 60) + 1j * RNG.uniform(-12, 12, 60)).reshape(6, 10)
X = RNG.uniform(-30, 30, 60).reshape(6, 10)


def as_tuple(result):
    return result if isinstance(result, tuple) else (result,)


def argument(f, shape=(6, 10)):
    if f in ZEROS or f in CLASSIC_ZEROS:
        return RNG.integers(1, 30000, shape)
    if f in CLASSIC:
        return RNG.uniform(-12, 12, shape) + 1j * RNG.uniform(-12, 12, shape)
    return RNG.uniform(-30, 30, shape)


@pytest.mark.parametrize("f", EVERY, ids=lambda f: f.__name__)
def test_is_a_ufunc_with_a_docstring(f):
    assert isinstance(f, np.ufunc)
    assert f.nin == 1
    assert f.nout == (4 if f in FOUR_OUTPUTS + [airy.classic.airy_all]
                      else 1)
    assert "Accuracy" in f.__doc__ or "error" in f.__doc__
    assert "ethod" in f.__doc__


@pytest.mark.parametrize("f", EVERY, ids=lambda f: f.__name__)
def test_elementwise_broadcast_out_where(f):
    a = argument(f)
    whole = as_tuple(f(a))
    # Each element is the scalar call's.
    for i in (0, 17, 59):
        for w, s in zip(whole, as_tuple(f(a.flat[i]))):
            assert same_bits(w.flat[i], s)
    # Broadcasting: a column against a row.
    col = a[:, :1]
    row = a[:1, :]
    if a.dtype.kind == "i":
        b = col + row
    else:
        b = col + 0.5 * row
    for w, s in zip(as_tuple(f(b)), as_tuple(f(b.copy()))):
        assert w.shape == (6, 10)
        np.testing.assert_array_equal(bits(w), bits(s))
    # out= and where=: the outputs are written only where asked.
    outs = tuple(np.full(a.shape, -7.0, dtype=w.dtype) for w in whole)
    mask = RNG.random(a.shape) < 0.5
    returned = as_tuple(f(a, out=outs if len(outs) > 1 else outs[0],
                          where=mask))
    for r, o, w in zip(returned, outs, whole):
        assert r is o
        np.testing.assert_array_equal(bits(o[mask]), bits(w[mask]))
        assert (o[~mask] == -7.0).all()


@pytest.mark.parametrize("f", EVERY, ids=lambda f: f.__name__)
def test_strided_and_reversed_views(f):
    a = argument(f, (40, 30))
    for view in (a[::3, ::-2], a.T, a[5:, 1][::-1]):
        assert not view.flags.c_contiguous
        for w, c in zip(as_tuple(f(view)), as_tuple(f(view.copy()))):
            np.testing.assert_array_equal(bits(w), bits(c))


@pytest.mark.parametrize("f", ONE_OUTPUT + FOUR_OUTPUTS,
                         ids=lambda f: f.__name__)
def test_scalars_lists_and_types(f):
    first = lambda r: as_tuple(r)[0]  # noqa: E731
    assert type(first(f(1.5))) is np.float64
    assert type(first(f(1.5 + 1j))) is np.complex128
    assert type(first(f(np.array(1.5)))) is np.float64  # 0-d gives a scalar
    assert type(first(f([1.5, 2.0]))) is np.ndarray
    assert same_bits(first(f(3)), first(f(3.0)))
    for t in (np.bool_, np.int8, np.uint8, np.int16, np.uint16, np.int32,
              np.uint32, np.int64, np.uint64):
        a = np.array([0, 1, 2], dtype=t)
        for r, d in zip(as_tuple(f(a)), as_tuple(f(a.astype(np.float64)))):
            assert r.dtype == np.float64
            np.testing.assert_array_equal(bits(r), bits(d))
    # float32 and complex64: computed in double, rounded once.
    for low, high in ((np.float32, np.float64),
                      (np.complex64, np.complex128)):
        a = (Z if low == np.complex64 else X).astype(low)
        for r, d in zip(as_tuple(f(a)), as_tuple(f(a.astype(high)))):
            assert r.dtype == low
            np.testing.assert_array_equal(bits(r), bits(d.astype(low)))
    assert as_tuple(f(np.float16(1.5)))[0].dtype == np.float32


def test_root_number_types():
    s = np.array([1, 2, 3])
    for t in (np.int8, np.uint8, np.int16, np.int32, np.uint32, np.int64,
              np.uint64):
        np.testing.assert_array_equal(airy.ai_zero(s.astype(t)),
                                      airy.ai_zero(s))
    assert type(airy.bi_zero(5)) is np.float64
    with pytest.raises(TypeError):
        airy.ai_zero(1.0)  # a root number is an integer


def test_array_ufunc_dispatch():
    class Wrapped:
        def __array_ufunc__(self, ufunc, method, *inputs, **kwargs):
            return ("dispatched", ufunc, method)

    for f in EVERY:
        assert f(Wrapped()) == ("dispatched", f, "__call__")


def test_module_results_are_complex():
    assert airy.classic.airy_ai(1.0).dtype == np.complex128
    assert airy.classic.airy_ai(np.float32(1)).dtype == np.complex64
    assert airy.classic.airy_ai(np.int16(1)).dtype == np.complex128
    assert same_bits(airy.classic.airy_ai(2), airy.classic.airy_ai(2 + 0j))


@pytest.mark.parametrize("zeros, names", [
    (airy.ai_zeros, ("a", "ap", "ai", "aip")),
    (airy.bi_zeros, ("b", "bp", "bi", "bip")),
])
def test_zero_tables_follow_scipy(zeros, names):
    for nt in (1, 7, 3.0, np.int32(5)):
        tables = zeros(nt)
        assert len(tables) == 4
        for t in tables:
            assert t.dtype == np.float64 and t.shape == (int(nt),)
    for bad in (0, -1, 2.5, [3], "3", 1j, 2**31):
        with pytest.raises(ValueError):
            zeros(bad)


def test_zero_tables_split_over_threads_are_the_elementwise_zeros():
    # Large enough to be split over threads.
    n = 100_000
    a, ap, _, _ = airy.ai_zeros(n)
    s = np.arange(1, n + 1)
    np.testing.assert_array_equal(bits(a), bits(airy.ai_zero(s)))
    np.testing.assert_array_equal(bits(ap), bits(airy.ai_prime_zero(s)))
    b, bp, _, _ = airy.bi_zeros(n)
    np.testing.assert_array_equal(bits(b), bits(airy.bi_zero(s)))
    np.testing.assert_array_equal(bits(bp), bits(airy.bi_prime_zero(s)))

"""Floating-point errors reach NumPy as np.exp's do: under each np.errstate
setting a case raises, warns or stays silent exactly where the np function
with the same kind of error does; the library's own intermediate flags never
show; the module's substitutions are counted and nothing is printed."""
import warnings

import numpy as np
import pytest

import airy
import airy.classic

# The np function with each kind of error, as the model to follow.
MODEL = {
    "over": lambda: np.exp(1000.0),
    "under": lambda: np.exp(-1000.0),
    "invalid": lambda: np.sqrt(-1.0),
}

CASES = [
    ("over", airy.bi, 200.0),  # inf
    ("over", airy.bi_prime, np.float32(60)),  # finite in double, inf in float
    ("over", airy.classic.airy_ai, 1e12 + 1e12j),  # the method stops
    ("under", airy.ai, 200.0),  # 0
    ("under", airy.ai, np.float32(30)),  # 3e-49 in double, 0 in float
    ("under", airy.ai, 1e12 + 1e12j),
    ("invalid", airy.ai_prime, -np.inf),  # oscillates without a limit
    ("invalid", airy.bi_prime, complex(-np.inf, 0)),
    ("invalid", airy.ai_zero, 0),
    ("invalid", airy.bi_prime_zero, 2**31),
    ("invalid", airy.ai_zero, np.uint64(2**64 - 1)),
    ("invalid", airy.airye, -1.0),  # SciPy's NaN for the real scaled Ai
    ("invalid", airy.ai_scaled, -np.inf),
    ("invalid", airy.classic.airy_ai, 1e11 + 1e11j),  # the method's Domain
    ("invalid", airy.classic.airy_tau, 32768),
]


def outcome(call, **settings):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            with np.errstate(**settings):
                call()
        except FloatingPointError:
            return "raise"
    return "warn" if any(issubclass(w.category, RuntimeWarning)
                         for w in caught) else "silent"


@pytest.mark.parametrize("kind, f, z", CASES,
                         ids=lambda v: getattr(v, "__name__", repr(v)))
def test_errors_like_numpy(kind, f, z):
    for settings in ({}, {kind: "raise"}, {kind: "warn"}, {kind: "ignore"},
                     {"all": "ignore"}, {"all": "raise"}):
        assert outcome(lambda: f(z), **settings) == outcome(
            MODEL[kind], **settings), settings
    # Only that kind.
    others = {k: "raise" for k in MODEL if k != kind}
    assert outcome(lambda: f(z), divide="raise", **{kind: "ignore"},
                   **others) == "silent"


def test_all_four_raise_each_value_s_own_flags():
    # At 200, Ai and Ai' underflow to 0 and Bi and Bi' overflow.
    assert outcome(lambda: airy.airy(200.0), over="ignore",
                   under="raise") == "raise"
    assert outcome(lambda: airy.airy(200.0), over="raise",
                   under="ignore") == "raise"
    assert outcome(lambda: airy.airy(200.0), all="ignore") == "silent"


def test_nan_is_quiet():
    for f in (airy.ai, airy.airy, airy.airye, airy.bi_scaled,
              airy.classic.airy_ai, airy.classic.airy_all):
        for z in (np.nan, complex(np.nan, 0), complex(0, np.nan)):
            with np.errstate(all="raise"):
                r = f(z)
            assert np.isnan(np.asarray(r)).all()


def test_no_flags_where_nothing_went_wrong():
    # The library's intermediate operations raise flags of their own (an
    # exponential that underflows in a term that does not matter): none
    # reaches NumPy.
    rng = np.random.default_rng(3)
    z = rng.uniform(0, 100, 20000) * np.exp(1j * rng.uniform(-np.pi, np.pi,
                                                             20000))
    x = np.concatenate([rng.uniform(-1e4, 100, 20000), -np.logspace(-300, 8,
                                                                    300)])
    with np.errstate(all="raise"):
        airy.airy(z)
        airy.airy(x)
        airy.airye(z)
        airy.airye(np.abs(x))
        airy.airye(z * 1e3)
        airy.ai_zeros(1000)
        airy.classic.airy_all(z * 0.2)


def test_module_substitutions_counted_not_printed(capfd):
    # Near the edge of the sector e^(-zeta) overflows from |z| = 104 on; the
    # program writes "exp: OVERFLOW error" there and goes on.
    z = 150 * np.exp(1j * np.linspace(0, np.pi, 200))
    airy.classic.reset_substitutions()
    with np.errstate(all="ignore"):
        airy.classic.airy_ai(z)
    counts = airy.classic.substitutions()
    assert counts.exp > 0
    with np.errstate(all="ignore"):
        airy.classic.airy_ai(z)
    assert airy.classic.substitutions().exp == 2 * counts.exp
    airy.classic.reset_substitutions()
    assert airy.classic.substitutions() == (0, 0)
    out, err = capfd.readouterr()
    assert out == "" and err == ""

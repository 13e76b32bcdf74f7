"""The package gives the C++ library's bits: the accurate family against the
evaluator tools/airy_eval.cpp on points of every region, the module against
the evaluator and against its independent emulation (tests/data)."""
import functools
import json
import math
import os
import platform
import subprocess
import sys

import numpy as np
import pytest

import airy
import airy.classic
from support import bits, complex_array, read_rows, run_eval


def ring(radii, angles):
    return [r * complex(math.cos(a), math.sin(a)) for r in radii
            for a in angles]


PI = math.pi
# Every region of the methods: the Taylor steps (|z| <= 10), both sides of
# |z| = 10, the expansions out to 1e100, the rays where the connection
# formulas change, the rotated sector, the axes with both zeros, overflow,
# underflow, the lost phase past |Im zeta| = 2^53, and the special values.
COMPLEX = (
    ring([1e-300, 1e-8, 0.3, 1.7, 4.99, 5.01, 5.7, 7.5, 9.999, 10.001, 15,
          60, 300, 1e4, 1e9, 3e10, 1e12, 1e100],
         [0.0, 0.4, PI / 3 - 1e-9, PI / 3, 1.6, 2 * PI / 3 - 1e-9,
          2 * PI / 3, 2 * PI / 3 + 1e-9, 2.6, PI - 1e-3, PI, -0.4, -PI / 3,
          -2.6, -PI + 1e-3]) +
    [complex(0.0, -0.0), complex(-0.0, 0.0), complex(-3.5, -0.0),
     complex(150, 3), complex(-150, 3), complex(1e-310, -1e-310),
     complex(math.inf, 0), complex(-math.inf, 0), complex(0, math.inf),
     complex(math.nan, 1), complex(1, math.nan)])
REAL = [0.0, -0.0, 1e-310, -1e-310, 0.25, 1.0, -1.0, 2.0, 4.99, 5.01, 9.99,
        10.01, -10.01, 50.5, -50.5, 99.9, 100.1, -100.1, 104.0, 105.0, 108.0,
        200.0, 1e3, -1e3, -2.338107410459767, -1e8, -1.5e8, -1e12, -1e16,
        1e100, math.inf, -math.inf, math.nan]


def columns(rows, complex_values):
    a = np.array(rows)
    if complex_values:
        a = complex_array(a[:, 0::2], a[:, 1::2])
    return [a[:, j] for j in range(a.shape[1])]


def request(kind, z):
    if isinstance(z, complex):
        return "%s %s %s" % (kind, z.real.hex(), z.imag.hex())
    return "%s %s" % (kind, float(z).hex())


@pytest.mark.parametrize("points, kind, four, singles", [
    (COMPLEX, "z", airy.airy, (airy.ai, airy.ai_prime, airy.bi,
                                airy.bi_prime)),
    (COMPLEX, "zs", airy.airye, (airy.ai_scaled, airy.ai_prime_scaled,
                                 airy.bi_scaled, airy.bi_prime_scaled)),
    (REAL, "x", airy.airy, (airy.ai, airy.ai_prime, airy.bi, airy.bi_prime)),
    (REAL, "xs", airy.airye, (airy.ai_scaled, airy.ai_prime_scaled,
                              airy.bi_scaled, airy.bi_prime_scaled)),
])
def test_accurate_family_bits(points, kind, four, singles):
    z = np.array(points)
    want = columns(run_eval([request(kind, p) for p in points]),
                   z.dtype == complex)
    if kind == "xs":
        # SciPy's convention, not the library's |e^zeta| = 1: below 0 the
        # real scaled Ai and Ai' are NaN (test_scipy checks it against SciPy).
        for j in (0, 1):
            want[j] = np.where(z < 0, np.nan, want[j])
    with np.errstate(all="ignore"):
        # The loops take 16 points or more in blocks of 256 through the
        # library's batches (the complex points here span two blocks), fewer
        # one by one: both give the single calls' bits.
        got = four(z)
        few = four(z[:15])
        for j in range(4):
            assert got[j].dtype == z.dtype
            np.testing.assert_array_equal(bits(got[j]), bits(want[j]))
            np.testing.assert_array_equal(bits(singles[j](z)), bits(want[j]))
            np.testing.assert_array_equal(bits(few[j]), bits(want[j][:15]))


def test_zeros_bits():
    s = list(range(1, 41)) + [100, 12345, 10**6, 2**31 - 1]
    want = columns(run_eval(["zero %d" % k for k in s]), False)
    ufuncs = [airy.ai_zero, None, airy.ai_prime_zero, None, airy.bi_zero,
              None, airy.bi_prime_zero, None]
    for j, f in enumerate(ufuncs):
        if f is not None:
            np.testing.assert_array_equal(bits(f(np.array(s))), bits(want[j]))
    # ai_zeros: a, ap, Ai(ap), Ai'(a); bi_zeros: b, bp, Bi(bp), Bi'(b).
    n = 40
    for tables, order in ((airy.ai_zeros(n), (0, 2, 3, 1)),
                          (airy.bi_zeros(n), (4, 6, 7, 5))):
        for array, j in zip(tables, order):
            np.testing.assert_array_equal(bits(array), bits(want[j][:n]))


MODULE_SIX = (airy.classic.airy_ai, airy.classic.airy_ai_prime,
              airy.classic.airy_bi, airy.classic.airy_bi_prime,
              airy.classic.airy_ai_rotated,
              airy.classic.airy_ai_prime_rotated)


def test_module_against_emulation():
    # tools/gen_exact.py emulates the method with 64-bit intermediates in
    # mpmath; the module's values are those bits.
    rows = np.array(read_rows("exact_values.inc"))
    z = complex_array(rows[:, 0], rows[:, 1])
    for j, f in enumerate(MODULE_SIX):
        want = complex_array(rows[:, 2 + 2 * j], rows[:, 3 + 2 * j])
        with np.errstate(all="ignore"):
            np.testing.assert_array_equal(bits(f(z)), bits(want))


def test_module_zeros_against_emulation():
    rows = np.array(read_rows("exact_zeros.inc"))
    s = rows[:, 0].astype(np.int64)
    assert s[0] == 1 and s[-1] == airy.classic.MAX_ROOT_NUMBER
    np.testing.assert_array_equal(bits(airy.classic.airy_tau(s)),
                                  bits(rows[:, 1]))
    np.testing.assert_array_equal(bits(airy.classic.airy_tau_prime(s)),
                                  bits(rows[:, 2]))


def test_module_against_evaluator():
    points = COMPLEX + [complex(x) for x in REAL if not math.isnan(x)]
    z = np.array(points)
    want = columns(run_eval([request("z", p) for p in points], False), True)
    with np.errstate(all="ignore"):
        all_four = airy.classic.airy_all(z)
        for j in range(4):
            np.testing.assert_array_equal(bits(MODULE_SIX[j](z)),
                                          bits(want[j]))
            # The four at once stop at the first fault: the values before it
            # are the single calls'.
            done = ~np.isnan(all_four[j])
            np.testing.assert_array_equal(bits(all_four[j][done]),
                                          bits(want[j][done]))
    s = [1, 2, 10, 11, 12, 1000, 32767]
    want = columns(run_eval(["tau %d" % k for k in s], False), False)
    np.testing.assert_array_equal(bits(airy.classic.airy_tau(s)),
                                  bits(want[0]))
    np.testing.assert_array_equal(bits(airy.classic.airy_tau_prime(s)),
                                  bits(want[1]))


# Run in a process of its own for each instruction set, as the environment
# variable is read before the first array: the arrays' loops (the library's
# batches) against the one-by-one calls on scalars, to the bit, on points of
# every region out to 1e5, the real axis and the zeros.
BATCHES_AGAINST_SCALARS = """
import json
import numpy as np
import airy
rng = np.random.default_rng(11)
n = 3000
r = np.exp(rng.uniform(np.log(1e-3), np.log(1e5), n))
z = r * np.exp(1j * rng.uniform(-np.pi, np.pi, n))
x = np.concatenate([rng.uniform(-12, 12, n), rng.uniform(-1e4, 1e4, n)])
s = rng.integers(1, 10**9, n)
def bits(a):
    a = np.ascontiguousarray(a)
    a = a.view(a.real.dtype) if np.iscomplexobj(a) else a
    return a.view("u8")
wrong = 0
with np.errstate(all="ignore"):
    for four, singles in ((airy.airy, (airy.ai, airy.ai_prime, airy.bi,
                                       airy.bi_prime)),
                          (airy.airye, (airy.ai_scaled, airy.ai_prime_scaled,
                                        airy.bi_scaled,
                                        airy.bi_prime_scaled))):
        for points in (z, x):
            got = four(points)
            for j, f in enumerate(singles):
                one = np.array([f(p) for p in points])
                wrong += int(np.sum(bits(got[j]) != bits(one)))
                wrong += int(np.sum(bits(f(points)) != bits(one)))
    for f in (airy.ai_zero, airy.ai_prime_zero, airy.bi_zero,
              airy.bi_prime_zero):
        one = np.array([f(k) for k in s])
        wrong += int(np.sum(bits(f(s)) != bits(one)))
print(json.dumps({"target": airy.vector_target(), "wrong": wrong}))
"""

X86_TARGETS = ["AVX3", "AVX2", "SSE4", "SSSE3", "SCALAR"]


@functools.lru_cache(maxsize=None)
def batches_at(target):
    env = dict(os.environ)
    env.pop("AIRY_VECTOR_TARGET", None)
    if target is not None:
        env["AIRY_VECTOR_TARGET"] = target
    out = subprocess.run([sys.executable, "-c", BATCHES_AGAINST_SCALARS],
                         env=env, capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


@pytest.mark.skipif(platform.machine() != "x86_64",
                    reason="the names of x86-64's instruction sets")
@pytest.mark.parametrize("target", X86_TARGETS + ["sse4", "bogus"])
def test_batches_at_each_instruction_set(target):
    widest = batches_at(None)["target"]
    assert widest in X86_TARGETS
    named = target.upper()
    # The widest the processor has at or below the one named; a name of no
    # instruction set changes nothing.
    want = widest if named not in X86_TARGETS else X86_TARGETS[
        max(X86_TARGETS.index(named), X86_TARGETS.index(widest))]
    got = batches_at(target)
    assert got == {"target": want, "wrong": 0}

"""The module's arithmetic, emulated: every extended intermediate a number of
64 bits rounded to nearest with ties to even, every stored value rounded to a
double from there, and the platform's elementary functions.

mpmath has no negative zero, so every extended value carries the sign of its
zero beside it (Ext) and follows the IEEE rules with rounding to nearest: a
product or a quotient takes the exclusive or of its operands' signs, an exact
zero sum is -0 only when both operands are -0, a difference is the sum with
the negated operand, and a value that rounds to zero as a double keeps its
sign.

The numbers are mpmath's raw binary values, operated on with an explicit
precision and rounding, so nothing here depends on the precision a caller
has set in mpmath's context, and the emulation avoids the cost of mpmath's
number objects, which would be most of its run time.

The real elementary functions are the platform's: Python's math module calls
the same C library the module does, and its floats keep the sign of a zero.
pow is called through ctypes from the C library's math library, the symbol a
program linked against it calls, and checked against math.pow. The
arctangent is the one function taken from the platform in extended
precision: the C library's atan2l is not always correctly rounded, so a small
helper compiled here with the C compiler (cc) calls it.
"""
import ctypes
import ctypes.util
import math
import os
import shutil
import subprocess
import tempfile

from mpmath.libmp import (from_float, from_int, from_man_exp,
                          mpf_add, mpf_cmp, mpf_div, mpf_mul, mpf_neg,
                          mpf_pos, mpf_sqrt, to_float)

from .rounding import DBL_MAX, below_normal

PREC = 64  # bits of an extended value
_NEAREST = "n"


class Unsupported(Exception):
    """The computation leaves what this emulation covers (a division by
    zero, an overflow, an argument the module refuses)."""


class Ext:
    """An extended value: v, mpmath's raw binary value (sign, mantissa,
    exponent, bits) of at most 64 bits, and neg, its sign bit. neg only adds
    information when v is zero; for any other v it is v < 0. Operands may be
    Ext, float (its sign of zero kept) or int."""
    __slots__ = ("v", "neg")

    def __init__(self, v, neg=False):
        self.v = v
        self.neg = bool(v[0]) if v[1] else bool(neg)

    def __neg__(self):
        return Ext(mpf_neg(self.v), not self.neg)

    def __add__(self, o):
        o = X(o)
        # An exact zero sum is +0 under rounding to nearest, unless both
        # operands are -0; two nonzero operands of one sign never give 0.
        return Ext(mpf_add(self.v, o.v, PREC, _NEAREST), self.neg and o.neg)

    __radd__ = __add__

    def __sub__(self, o):
        return self + -X(o)

    def __rsub__(self, o):
        return X(o) + -self

    def __mul__(self, o):
        o = X(o)
        return Ext(mpf_mul(self.v, o.v, PREC, _NEAREST), self.neg != o.neg)

    __rmul__ = __mul__

    def __truediv__(self, o):
        o = X(o)
        if not o.v[1]:
            raise Unsupported("division by zero")
        return Ext(mpf_div(self.v, o.v, PREC, _NEAREST), self.neg != o.neg)

    def __rtruediv__(self, o):
        return X(o) / self

    def compare(self, o):
        """-1, 0 or 1 as self is below, equal to or above o (zeros equal)."""
        return mpf_cmp(self.v, X(o).v)

    def __lt__(self, o):
        return self.compare(o) < 0

    def __le__(self, o):
        return self.compare(o) <= 0

    def __gt__(self, o):
        return self.compare(o) > 0

    def __ge__(self, o):
        return self.compare(o) >= 0

    def is_zero(self):
        return not self.v[1]


def X(v):
    """An extended value; a double converts exactly, its zero's sign kept,
    and an integer is rounded to 64 bits."""
    kind = v.__class__
    if kind is Ext:
        return v
    if kind is float:
        return Ext(_exact(v), math.copysign(1.0, v) < 0)
    return Ext(from_int(v, PREC, _NEAREST))


def _exact(x):
    """A double as mpmath's raw value (what from_float gives, faster: most
    of the emulation's time goes into this conversion)."""
    if x == 0 or not math.isfinite(x):
        return from_float(x)
    m, e = math.frexp(x)
    man = int(m * 9007199254740992.0)  # 2^53: exact
    sign = 0
    if man < 0:
        sign, man = 1, -man
    zeros = (man & -man).bit_length() - 1
    man >>= zeros
    return (sign, man, e - 53 + zeros, man.bit_length())


def from_parts(mantissa, exponent, neg):
    """The extended value (-1)^neg mantissa 2^exponent (exact)."""
    return Ext(from_man_exp(-mantissa if neg else mantissa, exponent), neg)


def D(v):
    """An extended value stored as a double: one rounding to nearest, ties to
    even, to 53 bits, or to a multiple of 2^-1074 below the normal range. A
    zero keeps its sign, and so does a value too small for the subnormals.
    A value beyond the largest double is Unsupported."""
    v = X(v)
    neg = v.neg
    sign, man, exp, _ = v.v
    if not man:
        return -0.0 if neg else 0.0
    if man.bit_length() + exp <= -1022:  # below 2^-1022
        return below_normal(man, exp, neg)
    f = to_float(mpf_pos(v.v, 53, _NEAREST), rnd=_NEAREST)
    if math.isinf(f) or abs(f) > DBL_MAX:
        raise Unsupported("overflow")
    return f


def sqrt(v):
    """The square root of a nonnegative extended value, to 64 bits."""
    return Ext(mpf_sqrt(X(v).v, PREC, _NEAREST))


# The module's pow: the default version of the symbol in the C library's
# math library, which is what a program linked against it calls.
_libm = ctypes.CDLL(ctypes.util.find_library("m") or "libm.so.6")
_libm.pow.argtypes = [ctypes.c_double, ctypes.c_double]
_libm.pow.restype = ctypes.c_double
pow_calls = 0


class PlatformMismatch(Exception):
    """Python's math module and the C library give different values."""


def pow_(x, y):
    """The C library's pow(x, y) (infinity when it overflows), which must
    agree with math.pow's, since both are taken to be the platform's."""
    global pow_calls
    pow_calls += 1
    r = _libm.pow(x, y)
    try:
        other = math.pow(x, y)
    except OverflowError:
        other = math.copysign(math.inf, r)
    if r.hex() != other.hex():
        raise PlatformMismatch("math.pow(%r, %r) = %s but the C library's pow "
                               "gives %s" % (x, y, other.hex(), r.hex()))
    return r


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

COMPILER = "cc"


class MissingCompiler(Exception):
    """The C compiler the atan2l helper needs is not installed."""


def have_compiler():
    return shutil.which(COMPILER) is not None


def _load_helper():
    if not have_compiler():
        raise MissingCompiler("the C compiler %r is not on PATH; it compiles "
                              "the helper that calls atan2l" % COMPILER)
    tmp = tempfile.mkdtemp()
    try:
        src = os.path.join(tmp, "h.c")
        lib = os.path.join(tmp, "h.so")
        with open(src, "w") as f:
            f.write(HELPER)
        subprocess.check_call([COMPILER, "-O2", "-shared", "-fPIC", src, "-o",
                               lib, "-lm"])
        helper = ctypes.CDLL(lib)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    helper.atan2l_parts.argtypes = [ctypes.c_double, ctypes.c_double,
                                    ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_ulonglong),
                                    ctypes.POINTER(ctypes.c_int)]
    return helper


_helper = None


def atan2l(y, x):
    """The C library's atan2l(y, x) as an extended value, sign of zero
    kept."""
    global _helper
    if _helper is None:
        _helper = _load_helper()
    sign = ctypes.c_int()
    m = ctypes.c_ulonglong()
    e = ctypes.c_int()
    _helper.atan2l_parts(y, x, ctypes.byref(sign), ctypes.byref(m),
                         ctypes.byref(e))
    return from_parts(m.value, e.value, sign.value < 0)


# Complex values are (re, im) tuples of doubles; each operation is the
# module's, its intermediates extended and its results stored.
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
    """|a| as an extended value. A sum of squares is +0 or positive, so the
    sign needs no keeping here."""
    return sqrt(X(a[0]) * a[0] + X(a[1]) * a[1])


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
    r = pow_(D(modulus(a)), x)
    if math.isinf(r):
        r = DBL_MAX  # after its message on standard error
    theta = D(X(x) * argument(a))
    return (D(X(math.cos(theta)) * r), D(X(math.sin(theta)) * r))

"""mpmath numbers rounded to doubles: once to the nearest double, ties to
even, subnormals and overflow included, and as double-double pairs."""
import math

import mpmath as mp
from mpmath.libmp import mpf_pos, to_float

DBL_MAX = 1.7976931348623157e308


def below_normal(man, exp, neg):
    """The double nearest (-1)^neg man 2^exp, for a mantissa man > 0 and a
    value below 2^-1022: a multiple of 2^-1074 (ties to even), rounded to it
    directly, not first to 53 bits, so it is rounded once. What is below half
    of 2^-1074 is a zero of the value's sign."""
    shift = exp + 1074
    if man.bit_length() + shift < -1:  # below half of 2^-1074
        whole = 0
    elif shift >= 0:
        whole = man << shift
    else:
        whole = man >> -shift
        rest = man - (whole << -shift)
        half = 1 << (-shift - 1)
        if rest > half or (rest == half and whole & 1):
            whole += 1
    return math.copysign(math.ldexp(whole, -1074), -1.0 if neg else 1.0)


def nearest(x):
    """The double nearest the real x (ties to even): +-inf beyond the
    range, a multiple of 2^-1074 below the normal range (below_normal)."""
    v = mp.mpf(x)._mpf_
    sign, man, exp, _ = v
    if not man:
        return to_float(v)  # 0, or an infinity or NaN as it is
    if man.bit_length() + exp <= -1022:
        return below_normal(man, exp, sign)
    # to_float turns what rounds beyond the largest double into infinity.
    return to_float(mpf_pos(v, 53, "n"), rnd="n")


def dd(x):
    """x as a double-double pair: hi the nearest double, lo the nearest
    double to the rest."""
    hi = nearest(x)
    lo = nearest(mp.mpf(x) - hi)
    return hi, lo


def hexs(x):
    """A double as C's hexadecimal text (what float.hex gives)."""
    return float(x).hex()

"""The coefficients of the expansions the tools share, as exact fractions,
and zeros found from the expansions of the zeros and polished on mpmath's
own functions.

u_k, v_k: Ai(z) ~ e^-zeta / (2 sqrt(pi) z^(1/4)) sum (-1)^k u_k zeta^-k,
Ai'(z) ~ -z^(1/4) e^-zeta / (2 sqrt(pi)) sum (-1)^k v_k zeta^-k, with
zeta = (2/3) z^(3/2) (DLMF 9.7.2, 9.7.6):
    u_k = (2k + 1)(2k + 3) ... (6k - 1) / (216^k k!),
    v_k = -(6k + 1) / (6k - 1) u_k.

The zeros (DLMF 9.9.6 - 9.9.9): a_s = -T(3 pi (4s - 1) / 8),
a'_s = -U(3 pi (4s - 3) / 8), b_s = -T(3 pi (4s - 3) / 8),
b'_s = -U(3 pi (4s - 1) / 8), with T(t) ~ t^(2/3) sum T_COEF[k] t^(-2k) and
U(t) ~ t^(2/3) sum U_COEF[k] t^(-2k).
"""
from fractions import Fraction

import mpmath as mp


def u(k):
    """u_k, exactly."""
    num = 1
    for j in range(2 * k + 1, 6 * k, 2):
        num *= j
    den = 216**k
    for j in range(2, k + 1):
        den *= j
    return Fraction(num, den)


def v(k):
    """v_k, exactly."""
    return -Fraction(6 * k + 1, 6 * k - 1) * u(k)


def mpf(fraction):
    """A fraction as an mpmath number at the working precision, rounded
    once."""
    return mp.mpf(fraction.numerator) / fraction.denominator


T_COEF = [Fraction(1), Fraction(5, 48), Fraction(-5, 36),
          Fraction(77125, 82944), Fraction(-108056875, 6967296),
          Fraction(162375596875, 334430208)]
U_COEF = [Fraction(1), Fraction(-7, 48), Fraction(35, 288),
          Fraction(-181223, 207360), Fraction(18683371, 1244160),
          Fraction(-91145884361, 191102976)]

# Up to s = POLISH_FROM - 1 the zeros are mpmath's own (its root finder);
# from there on the expansion polished by Newton steps, which is much
# faster: at 60 digits, for s = 41, 45 and 50, the polished a_s, a'_s, b_s,
# b'_s are within 3e-60 of mpmath's airyaizero and airybizero.
POLISH_FROM = 41


def polish(f, df, coef, t, steps=3):
    """A zero of f from its expansion in 1/t, polished by Newton steps on
    mpmath's own f, so the result does not rest on the expansion. The
    six-term expansion of a_41 is 3.2e-22 from the zero; each step squares
    the error."""
    x = -t ** (mp.mpf(2) / 3) * sum(mpf(c) * t ** (-2 * k)
                                    for k, c in enumerate(coef))
    for _ in range(steps):
        x = x - f(x) / df(x)
    return x


def zero(kind, s):
    """mpmath's s-th zero of Ai, Ai', Bi or Bi' (kind 0, 1, 2, 3) at the
    working precision."""
    return (mp.airyaizero, mp.airybizero)[kind // 2](s, kind % 2)


def zeros(s):
    """a_s, a'_s, b_s, b'_s at the working precision."""
    if s < POLISH_FROM:
        return tuple(zero(kind, s) for kind in range(4))
    t1 = 3 * mp.pi * (4 * s - 1) / 8
    t3 = 3 * mp.pi * (4 * s - 3) / 8
    return (polish(mp.airyai, lambda x: mp.airyai(x, 1), T_COEF, t1),
            polish(lambda x: mp.airyai(x, 1), lambda x: x * mp.airyai(x),
                   U_COEF, t3),
            polish(mp.airybi, lambda x: mp.airybi(x, 1), T_COEF, t3),
            polish(lambda x: mp.airybi(x, 1), lambda x: x * mp.airybi(x),
                   U_COEF, t1))

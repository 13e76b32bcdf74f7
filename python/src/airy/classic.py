"""The module's own method: the console program's functions, to its bits.

    airy_ai, airy_ai_prime, airy_bi, airy_bi_prime  Ai, Ai', Bi, Bi'
    airy_ai_rotated        2 sqrt(pi) e^(i pi/6) Ai(e^(2 pi i/3) z)
    airy_ai_prime_rotated  2 sqrt(pi) e^(i pi/6) Ai'(e^(2 pi i/3) z)
    airy_all               the four at once (the values of the four calls)
    airy_tau, airy_tau_prime  |a_s| and |a'_s| for s = 1 ... 32767

All are ufuncs of complex arguments (the tau functions of integers). A fault
stops an evaluation with NaN and sets NumPy's flag: Overflow -> overflow,
Divide by 0 -> divide, Domain -> invalid, a root number out of range ->
invalid. Where the program writes "exp: OVERFLOW error" and goes on with the
largest double, these go on the same way and count the substitution:
substitutions() gives the counts of the whole process, from every thread.
"""
from typing import NamedTuple

from airy._check import require_numpy

require_numpy()

from airy import _ufuncs as _built  # noqa: E402

if not hasattr(_built, "classic_airy_ai"):
    raise ImportError(
        "airy.classic is the module's own method, which needs the 80-bit "
        "long double of x86-64; this build of airy has the accurate family "
        "only (airy.airy, airy.ai, ...)")

from airy._ufuncs import (  # noqa: E402
    _classic_reset_substitutions,
    _classic_substitutions,
    classic_airy_ai as airy_ai,
    classic_airy_ai_prime as airy_ai_prime,
    classic_airy_ai_prime_rotated as airy_ai_prime_rotated,
    classic_airy_ai_rotated as airy_ai_rotated,
    classic_airy_all as airy_all,
    classic_airy_bi as airy_bi,
    classic_airy_bi_prime as airy_bi_prime,
    classic_airy_tau as airy_tau,
    classic_airy_tau_prime as airy_tau_prime,
)

__all__ = [
    "airy_ai", "airy_ai_prime", "airy_bi", "airy_bi_prime", "airy_ai_rotated",
    "airy_ai_prime_rotated", "airy_all", "airy_tau", "airy_tau_prime",
    "MAX_ROOT_NUMBER", "Substitutions", "substitutions",
    "reset_substitutions",
]

# The largest s of airy_tau and airy_tau_prime.
MAX_ROOT_NUMBER = 32767


class Substitutions(NamedTuple):
    """How often an overflowed exponential or power went on with the largest
    double, 1.7976931348623157e308."""
    exp: int
    pow: int


def substitutions() -> Substitutions:
    """The module's substitutions since the import or the last reset, over
    every call in this process (each worker process of a cluster counts its
    own)."""
    exp, pow_ = _classic_substitutions()
    return Substitutions(exp, pow_)


def reset_substitutions() -> None:
    """Sets both counts to 0."""
    _classic_reset_substitutions()

"""Airy functions Ai, Ai', Bi, Bi', their scaled forms and their real zeros
as NumPy ufuncs, from the C++ library of this repository.

    >>> import numpy as np, airy
    >>> ai, aip, bi, bip = airy.airy(np.linspace(-10, 2, 5))
    >>> eai, eaip, ebi, ebip = airy.airye(1e3 + 1e3j)
    >>> a, ap, ai_at_ap, aip_at_a = airy.ai_zeros(10)

airy and airye are drop-ins for scipy.special.airy and airye; ai_zeros and
bi_zeros for scipy.special.ai_zeros and bi_zeros. Every function here is a
true ufunc (broadcasting, out=, where=, __array_ufunc__: a Dask array stays
lazy) and releases the GIL in its loops. The module's own method, to the
bit of the console program, is in airy.classic.
"""
from airy._check import require_numpy

require_numpy()

import numpy as _np  # noqa: E402
from numpy.typing import NDArray as _NDArray  # noqa: E402

from airy._ufuncs import (  # noqa: E402
    _zeros,
    ai,
    ai_prime,
    ai_prime_scaled,
    ai_prime_zero,
    ai_scaled,
    ai_zero,
    airy_all as airy,
    airy_all_scaled as airye,
    bi,
    bi_prime,
    bi_prime_scaled,
    bi_prime_zero,
    bi_scaled,
    bi_zero,
    vector_target,
)
from airy import _dask  # noqa: E402
from airy import _ufuncs as _built  # noqa: E402

__all__ = [
    "airy", "airye", "ai", "ai_prime", "bi", "bi_prime", "ai_scaled",
    "ai_prime_scaled", "bi_scaled", "bi_prime_scaled", "ai_zeros",
    "bi_zeros", "ai_zero", "ai_prime_zero", "bi_zero", "bi_prime_zero",
    "vector_target",
]

# The module needs the 80-bit long double of x86-64; elsewhere (aarch64) the
# package has the accurate family alone, and importing airy.classic says so.
if hasattr(_built, "classic_airy_ai"):
    from airy import classic  # noqa: E402

    _dask.install([airy, airye, classic.airy_all])
    __all__.append("classic")
else:
    _dask.install([airy, airye])

_Zeros = tuple[_NDArray[_np.float64], _NDArray[_np.float64],
               _NDArray[_np.float64], _NDArray[_np.float64]]


def _count(nt: object) -> int:
    # SciPy's test and message, and the largest root number there is.
    if (not _np.isscalar(nt) or not isinstance(nt, (int, float, _np.number))
            or isinstance(nt, complex) or _np.floor(nt) != nt or nt <= 0):
        raise ValueError("nt must be a positive integer scalar.")
    if nt > 2**31 - 1:
        raise ValueError("nt must be at most 2**31 - 1.")
    return int(nt)


def ai_zeros(nt: int) -> _Zeros:
    """The first nt zeros of Ai and Ai' and the values there, as
    scipy.special.ai_zeros returns them.

    Returns
    -------
    a : ndarray
        The first nt zeros of Ai(x), a_1 > a_2 > ...
    ap : ndarray
        The first nt zeros of Ai'(x)
    ai : ndarray
        Ai(ap)
    aip : ndarray
        Ai'(a)

    nt may be any positive integer up to 2**31 - 1 (ValueError otherwise);
    the work is split over the cores this process may use. Each zero is the
    double nearest the true zero at every s sampled in
    docs/accurate_accuracy.md; the values there within 2.3e-16 relative.
    """
    return _zeros(False, _count(nt))


def bi_zeros(nt: int) -> _Zeros:
    """The first nt zeros of Bi and Bi' and the values there, as
    scipy.special.bi_zeros returns them.

    Returns
    -------
    b : ndarray
        The first nt zeros of Bi(x)
    bp : ndarray
        The first nt zeros of Bi'(x)
    bi : ndarray
        Bi(bp)
    bip : ndarray
        Bi'(b)

    As ai_zeros for nt, the method and the accuracy.
    """
    return _zeros(True, _count(nt))

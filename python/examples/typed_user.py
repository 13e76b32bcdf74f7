"""A user's script as mypy --strict sees it (python/check.sh checks it):
every call below must type-check against the package's stubs."""
import numpy as np
from numpy.typing import NDArray

import airy
import airy.classic


def envelope(x: NDArray[np.float64]) -> NDArray[np.float64]:
    ai, aip, bi, bip = airy.airy(x)
    out: NDArray[np.float64] = np.hypot(ai, bi)
    return out


def main() -> None:
    x = np.linspace(-10.0, 2.0, 7)
    print(envelope(x))
    value: np.float64 = airy.ai(1.5)
    scaled: np.complex128 = airy.airye(1e3 + 1e3j)[0]
    a, ap, ai_at_ap, aip_at_a = airy.ai_zeros(10)
    first: float = float(a[0])
    zeros: NDArray[np.float64] = airy.bi_zero(np.arange(1, 11))
    classic: np.complex128 = airy.classic.airy_ai(1 + 2j)
    counts: airy.classic.Substitutions = airy.classic.substitutions()
    buffer = np.empty(7)
    airy.bi(x, out=buffer, where=x > 0)
    print(value, scaled, ap, ai_at_ap, aip_at_a, first, zeros, classic,
          counts.exp)


if __name__ == "__main__":
    main()

"""The accuracy of airy.airy and of scipy.special.airy on the same points:
200 points in each region of the speed table (the rings of speed.py, drawn
the same way), against mpmath at 40 digits and more, in the error measure of
tools/gen_accurate_reference.py (its `values`: the error relative to
max(|f|, S), S the size of the two connection-formula terms, so that the
error near a zero is not divided by the value there). Prints a Markdown
table of the median and largest error per region and function.

    VENV/bin/python python/bench/accuracy.py

Needs mpmath (python3-mpmath) and SciPy (python3-scipy)."""
import multiprocessing
import os
import sys

import mpmath as mp
import numpy as np
import scipy.special as sc

import airy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
sys.path.insert(0, HERE)

from gen_accurate_reference import values  # noqa: E402
from regions import REGIONS, ring  # noqa: E402

POINTS = 200
NAMES = ("Ai", "Ai′", "Bi", "Bi′")


def errors(got, reference):
    mp.mp.dps = 40
    return [float(abs(mp.mpc(complex(g)) - v) / d)
            if np.isfinite(g) else np.nan for g, (v, d) in zip(got, reference)]


def main():
    sets = [ring(POINTS, *r[1:]) for r in REGIONS]
    tasks = [(complex(z), False, False) for s in sets for z in s]
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        refs = pool.map(values, tasks, chunksize=4)
    print("Error against mpmath, median / largest, %d points per region "
          "(the measure of tools/gen_accurate_reference.py):" % POINTS)
    print()
    print("| region | | " + " | ".join(NAMES) + " |")
    print("|---|---|---|---|---|---|")
    k = 0
    for (name, *_), z in zip(REGIONS, sets):
        ref = refs[k:k + len(z)]
        k += len(z)
        with np.errstate(all="ignore"):
            ours = np.array(airy.airy(z)).T
            theirs = np.array(sc.airy(z)).T
        for who, got in (("airy", ours), ("SciPy", theirs)):
            e = np.array([errors(g, r) for g, r in zip(got, ref)])
            cells = ["%.1e / %.1e" % (np.nanmedian(e[:, j]),
                                      np.nanmax(e[:, j])) for j in range(4)]
            nan = np.isnan(got).sum()
            print("| %s | %s | %s |%s" % (
                name if who == "airy" else "", who, " | ".join(cells),
                " (%d NaN)" % nan if nan else ""))
    scipy_nan()


def nan_from(f):
    """The least r > 1 from which f(r) is NaN, by bisection in log r
    (assuming one change from values to NaN in 1 ... 1e12)."""
    lo, hi = 1.0, 1e12
    for _ in range(200):
        mid = (lo * hi) ** 0.5
        if np.isnan(f(mid)):
            hi = mid
        else:
            lo = mid
    return hi


def scipy_nan():
    print()
    print("Where scipy.special.airy gives NaN and airy.airy the value "
          "(|z| from which Ai is NaN):")
    print()
    print("| ray | SciPy NaN from \|z\| = | airy.airy there |")
    print("|---|---|---|")
    for name, w in (("x < 0", -1.0), ("arg z = 1", np.exp(1j)),
                    ("arg z = 3", np.exp(3j))):
        r = nan_from(lambda r: sc.airy(r * w)[0])
        with np.errstate(all="ignore"):
            value = airy.airy(2 * r * w)[0]
        print("| %s | %.7g | Ai(2 × that) = %s |" % (name, r, value))
    print()
    print("Near the overflow of Bi on the positive axis:")
    print()
    print("| x | SciPy Ai, Bi | airy.airy Ai, Bi |")
    print("|---|---|---|")
    for x in (103.0, 104.0):
        with np.errstate(all="ignore"):
            s, o = sc.airy(x), airy.airy(x)
        print("| %g | %.4g, %.4g | %.4g, %.4g |" % (x, s[0], s[2], o[0], o[2]))
    print()
    print("SciPy's zero tables against these (the nearest doubles to the "
          "zeros), nt = 200, largest relative difference:")
    print()
    print("| | zeros | zeros of the derivative | values beside them |")
    print("|---|---|---|---|")
    for name, ours, theirs in (
            ("ai_zeros", airy.ai_zeros(200), sc.ai_zeros(200)),
            ("bi_zeros", airy.bi_zeros(200), sc.bi_zeros(200))):
        d = [np.max(np.abs(o - t) / np.abs(o)) for o, t in zip(ours, theirs)]
        print("| %s | %.3g | %.3g | %.3g, %.3g |" % (name, *d))


if __name__ == "__main__":
    main()

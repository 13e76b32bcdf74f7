"""The regions of the speed table of README.md: the rings of
bench/airy_bench.cpp's Ring(), drawn the same way, with any number of
points. Used by speed.py and accuracy.py, and by tests/test_scipy.py."""
import numpy as np

REGIONS = [
    # name, r_min, r_max, a_min, a_max
    ("series, \\|z\\| ≤ 5", 0.1, 5, -2.0, 2.0),
    ("just above \\|z\\| = 5", 5.01, 6, -2.0, 2.0),
    ("far, 20 to 100", 20, 100, -2.0, 2.0),
    ("rotated", 0.5, 60, 2.2, 3.1),
    ("real, positive", 0.1, 100, 0.0, 0.0),
]


def ring(n, r_min, r_max, a_min, a_max):
    t = (np.arange(n) + 0.5) / n
    r = r_min + (r_max - r_min) * np.fmod(t * 7.31, 1.0)
    a = a_min + (a_max - a_min) * t
    return r * np.cos(a) + 1j * r * np.sin(a)


def points(region, n):
    return ring(n, *REGIONS[region][1:])

#!/usr/bin/env python3
"""Writes tests/data/exact_zeros.inc: AiryTau(s) and AiryTauPrime(s) for every
root number s = 1 ... 32767, evaluated a second time, independently of the
module, for a bit-for-bit comparison with it.

Like tools/gen_exact.py this is an emulation, not a port. Every extended
intermediate is an mpmath number at 64 bits of precision, rounded to nearest
with ties to even; a value stored as a double is rounded to 53 bits from
there, so a result is rounded twice (to 64 bits, then to 53), as an extended
value converted to a double is. The powers of t are the platform's: the C
library's pow, called through ctypes, the same function the module links to.
Python's math.pow calls that function too; the run checks that every power
agrees with it and stops if one does not.

For s = 1 ... 10 the values are the tables of the nearest doubles. From
s = 11 on:
  t  = double((4s - 1) * 3pi / 8)           (4s - 3 for the zeros of Ai')
       the product rounded to 64 bits, the quotient by 8 exact, then rounded
       to a double once;
  S  = 1 + a1 t^-2 - a2 t^-4 + a3 t^-6 - a4 t^-8   (1 - b1 t^-2 + b2 t^-4
       - b3 t^-6), each power a separate pow call, each coefficient-power
       product and each sum rounded to 64 bits, left to right;
  result = double(pow(t, 2/3) * S), the product rounded to 64 bits first.

The run also counts the root numbers whose t would change in its last bit
if it were formed wholly in double precision (product and quotient each
rounded to a double); the counts go into the header, because those are the
root numbers where a module that dropped the extended intermediates would
go wrong.

Needs mpmath; a few seconds on one core. Output is the same on every run.
  python3 tools/gen_exact_zeros.py           writes the file
  python3 tools/gen_exact_zeros.py --check   exits 1 if the file is not current
  python3 tools/gen_exact_zeros.py --check --against build/airy_eval
                                             and if the module differs
"""
import argparse
import ctypes
import ctypes.util
import math
import os
import subprocess
import sys

import mpmath as mp

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "exact_zeros.inc")
NAME = "tests/data/exact_zeros.inc"

LAST_ROOT = 32767  # the largest root number, a signed 16-bit integer
TABLE_SIZE = 10

AI_TABLE = [2.338107410459767, 4.087949444130971, 5.520559828095551,
            6.786708090071759, 7.944133587120853, 9.02265085334098,
            10.040174341558085, 11.008524303733264, 11.936015563236262,
            12.828776752865757]
AIP_TABLE = [1.018792971647471, 3.248197582179837, 4.820099211178736,
             6.163307355639487, 7.37217725504777, 8.488486734019721,
             9.535449052433547, 10.527660396957407, 11.475056633480245,
             12.384788371845747]

THREE_PI = 9.42477796076938
TWO_THIRDS = 0.6666666666666666
A1 = 0.10416666666666667  # 5/48
A2 = 0.1388888888888889  # 5/36
A3 = 0.9298442322530864  # 77125/82944
A4 = 15.509155201673648  # 108056875/6967296
B1 = 0.14583333333333334  # 7/48
B2 = 0.12152777777777778  # 35/288
B3 = 0.8739535108024692  # 181223/207360

# The module's pow: the default version of the symbol in the C library's
# math library, which is what a program linked against it calls.
_libm = ctypes.CDLL(ctypes.util.find_library("m") or "libm.so.6")
_libm.pow.argtypes = [ctypes.c_double, ctypes.c_double]
_libm.pow.restype = ctypes.c_double


def pow_(x, y):
    r = _libm.pow(x, y)
    other = math.pow(x, y)
    if r.hex() != other.hex():
        sys.exit("math.pow(%r, %r) = %s but the C library's pow gives %s"
                 % (x, y, other.hex(), r.hex()))
    return r


def X(v):
    """An extended value: exact for a double, else rounded to 64 bits."""
    with mp.workprec(64):
        return +mp.mpf(v)


def D(v):
    """An extended value stored as a double: one rounding to 53 bits, ties to
    even. Every value here is far inside the normal range."""
    with mp.workprec(53):
        f = float(+mp.mpf(v))
    assert math.isfinite(f) and f != 0
    return f


def argument(s, offset):
    """t from the 64-bit product, and t formed wholly in doubles."""
    n = 4 * s - offset  # exact: well inside both formats
    with mp.workprec(64):
        product = mp.mpf(n) * THREE_PI  # rounded to 64 bits
        t = D(product / 8)  # the quotient is exact
    t_double = (float(n) * THREE_PI) / 8
    return t, t_double


def term(coefficient, t, exponent):
    """A coefficient times its own pow call, rounded to 64 bits."""
    with mp.workprec(64):
        return mp.mpf(coefficient) * pow_(t, exponent)


def finish(t, total):
    """pow(t, 2/3) * S, rounded to 64 bits, then to a double."""
    with mp.workprec(64):
        return D(mp.mpf(pow_(t, TWO_THIRDS)) * total)


def tau(s):
    if s <= TABLE_SIZE:
        return AI_TABLE[s - 1], None
    t, t_double = argument(s, 1)
    with mp.workprec(64):
        total = 1 + term(A1, t, -2.0)
        total = total - term(A2, t, -4.0)
        total = total + term(A3, t, -6.0)
        total = total - term(A4, t, -8.0)
    return finish(t, total), (t, t_double)


def tau_prime(s):
    if s <= TABLE_SIZE:
        return AIP_TABLE[s - 1], None
    t, t_double = argument(s, 3)
    with mp.workprec(64):
        total = 1 - term(B1, t, -2.0)
        total = total + term(B2, t, -4.0)
        total = total - term(B3, t, -6.0)
    return finish(t, total), (t, t_double)


def last_bit_differs(pair):
    """Whether the double-formed t differs from t, and by one ulp if so."""
    if pair is None:
        return False
    t, t_double = pair
    if t == t_double:
        return False
    assert abs(t - t_double) == math.ulp(t), (t, t_double)
    return True


def generate():
    """The file's text, and the root numbers whose double-formed t differs."""
    lines = []
    differ_ai, differ_aip = [], []
    for s in range(1, LAST_ROOT + 1):
        a, pair_a = tau(s)
        b, pair_b = tau_prime(s)
        if last_bit_differs(pair_a):
            differ_ai.append(s)
        if last_bit_differs(pair_b):
            differ_aip.append(s)
        lines.append("    {%d, %s, %s}," % (s, a.hex(), b.hex()))
    span = "s = %d ... %d" % (TABLE_SIZE + 1, LAST_ROOT)
    header = [
        "// Written by tools/gen_exact_zeros.py; do not edit.",
        "// {s, AiryTau(s), AiryTauPrime(s)} for s = 1 ... %d: the tables of "
        "the nearest doubles up to s = %d, then the zeros' expansions "
        "emulated with 64-bit intermediates." % (LAST_ROOT, TABLE_SIZE),
        "// t formed wholly in double precision (product and quotient each "
        "rounded to a double) differs in its last bit from t formed with "
        "64-bit intermediates for %d root numbers of %s in AiryTau and %d in "
        "AiryTauPrime:" % (len(differ_ai), span, len(differ_aip)),
        "//   AiryTau: s = %s" % ", ".join(map(str, differ_ai)),
        "//   AiryTauPrime: s = %s" % ", ".join(map(str, differ_aip)),
    ]
    return "\n".join(header + lines) + "\n", differ_ai, differ_aip


def compare(text, program):
    """Compares the values in text with the module's, bit for bit."""
    request = "".join("tau %d\n" % s for s in range(1, LAST_ROOT + 1))
    out = subprocess.run([program], input=request, capture_output=True,
                         text=True, check=True).stdout.splitlines()
    ours = [line.strip() for line in text.splitlines()
            if not line.startswith("//")]
    differ = 0
    for s, (mine, theirs) in enumerate(zip(ours, out), start=1):
        a, b = (float.fromhex(v) for v in mine[1:-2].split(", ")[1:])
        c, d = (float.fromhex(v) for v in theirs.split())
        if a.hex() != c.hex() or b.hex() != d.hex():
            differ += 1
            if differ <= 10:
                print("s = %d: emulated %s %s, module %s %s"
                      % (s, a.hex(), b.hex(), c.hex(), d.hex()))
    if len(out) != LAST_ROOT:
        print("%s wrote %d lines, not %d" % (program, len(out), LAST_ROOT))
        return 1
    print("against %s: %d of %d root numbers differ" % (program, differ,
                                                        LAST_ROOT))
    return 1 if differ else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="regenerate in memory and exit 1 if %s is not "
                             "current" % NAME)
    parser.add_argument("--against", metavar="EVAL",
                        help="also compare every value with the module's, "
                             "read from EVAL (build/airy_eval), and exit 1 "
                             "on any difference")
    args = parser.parse_args()
    text, differ_ai, differ_aip = generate()
    if args.against and compare(text, args.against) != 0:
        return 1
    print("t formed in doubles differs in its last bit: AiryTau %d root "
          "numbers, AiryTauPrime %d" % (len(differ_ai), len(differ_aip)))
    print("  s = 6698 among them for AiryTau: %s" % (6698 in differ_ai))
    print("  s = 5591 among them for AiryTauPrime: %s" % (5591 in differ_aip))
    if args.check:
        try:
            with open(OUT, newline="") as f:
                current = f.read() == text
        except FileNotFoundError:
            current = False
        if not current:
            print("%s is not current: rerun tools/gen_exact_zeros.py" % NAME)
            return 1
        print("%s is current" % NAME)
        return 0
    with open(OUT, "w", newline="") as out:
        out.write(text)
    print("wrote %d lines to %s" % (LAST_ROOT, NAME))
    return 0


if __name__ == "__main__":
    sys.exit(main())

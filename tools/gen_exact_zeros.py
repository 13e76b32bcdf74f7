#!/usr/bin/env python3
"""Writes tests/data/exact_zeros.inc: AiryTau(s) and AiryTauPrime(s) for every
root number s = 1 ... 32767, evaluated a second time, independently of the
module, for a bit-for-bit comparison with it.

Like tools/gen_exact.py this is an emulation, not a port, in the same
arithmetic (airylib.extended): every extended intermediate 64 bits, rounded
to nearest with ties to even; a value stored as a double is rounded to 53
bits from there, so a result is rounded twice (to 64 bits, then to 53), as an
extended value converted to a double is. The powers of t are the platform's:
the C library's pow, called through ctypes, the same function the module
links to. Python's math.pow calls that function too; the run checks that
every power agrees with it and stops if one does not.

For s = 1 ... 10 the values are the method's tables, which are the doubles
nearest the zeros except for a few entries one unit in the last place off;
the run finds those entries (against mpmath's zeros) and names them in the
file's header. From s = 11 on:
  t  = double((4s - 1) * 3pi / 8)           (4s - 3 for the zeros of Ai')
       the product rounded to 64 bits, the quotient by 8 exact, then rounded
       to a double once;
  S  = 1 + a1 t^-2 - a2 t^-4 + a3 t^-6 - a4 t^-8   (1 - b1 t^-2 + b2 t^-4
       - b3 t^-6), each power a separate pow call, each coefficient-power
       product and each sum rounded to 64 bits, left to right;
  result = double(pow(t, 2/3) * S), the product rounded to 64 bits first.

The run also counts the root numbers whose t would change in its last bit
if it were formed wholly in double precision (product and quotient each
rounded to a double), and those of them where the value changes as well;
they go into the header, because they are the root numbers that tell
whether a module forms t with the extended intermediates it should.

Needs mpmath; a few seconds on one core. Output is the same on every run.
  python3 tools/gen_exact_zeros.py           writes the file
  python3 tools/gen_exact_zeros.py --check   exits 1 if the file is not current
  python3 tools/gen_exact_zeros.py --check --against build/airy_eval
                                             and if the module differs
"""
import math
import subprocess
import sys

import mpmath as mp

from airylib import extended, outputs, paths
from airylib.expansions import T_COEF, U_COEF
from airylib.extended import X
from airylib.rounding import nearest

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
# The method's coefficients: the expansions' coefficients as doubles.
A1, A2, A3, A4 = (float(abs(c)) for c in T_COEF[1:5])
B1, B2, B3 = (float(abs(c)) for c in U_COEF[1:4])


def D(v):
    """An extended value stored as a double; every value here is far inside
    the normal range."""
    f = extended.D(v)
    assert math.isfinite(f) and f != 0
    return f


def pow_(x, y):
    try:
        return extended.pow_(x, y)
    except extended.PlatformMismatch as e:
        sys.exit(str(e))


def argument(s, offset):
    """t from the 64-bit product, and t formed wholly in doubles."""
    n = 4 * s - offset  # exact: well inside both formats
    t = D(X(n) * THREE_PI / 8)  # the product rounded to 64 bits; / 8 exact
    t_double = (float(n) * THREE_PI) / 8
    return t, t_double


def term(coefficient, t, exponent):
    """A coefficient times its own pow call, rounded to 64 bits."""
    return X(coefficient) * pow_(t, exponent)


def finish(t, total):
    """pow(t, 2/3) * S, rounded to 64 bits, then to a double."""
    return D(X(pow_(t, TWO_THIRDS)) * total)


def tau_expansion(t):
    """T(t) = t^(2/3) (1 + a1 t^-2 - a2 t^-4 + a3 t^-6 - a4 t^-8)."""
    total = 1 + term(A1, t, -2.0)
    total = total - term(A2, t, -4.0)
    total = total + term(A3, t, -6.0)
    total = total - term(A4, t, -8.0)
    return finish(t, total)


def tau_prime_expansion(t):
    """U(t) = t^(2/3) (1 - b1 t^-2 + b2 t^-4 - b3 t^-6)."""
    total = 1 - term(B1, t, -2.0)
    total = total + term(B2, t, -4.0)
    total = total - term(B3, t, -6.0)
    return finish(t, total)


# Per function: its table, the offset in 4s - offset, and its expansion.
FUNCTIONS = [("AiryTau", AI_TABLE, 1, tau_expansion),
             ("AiryTauPrime", AIP_TABLE, 3, tau_prime_expansion)]


def value(function, s):
    """The function's value at s; for s beyond the table also whether t
    formed in doubles differs from t, and whether that changes the value."""
    _, table, offset, expansion = function
    if s <= TABLE_SIZE:
        return table[s - 1], False, False
    t, t_double = argument(s, offset)
    result = expansion(t)
    if t == t_double:
        return result, False, False
    assert abs(t - t_double) == math.ulp(t), (s, t, t_double)
    return result, True, expansion(t_double) != result


def table_misses():
    """Per function, the root numbers whose table entry is not the double
    nearest the zero; each of them must be one unit in the last place off."""
    result = []
    with mp.workdps(40):
        for _, table, offset, _ in FUNCTIONS:
            misses = []
            for s, entry in enumerate(table, start=1):
                exact = -mp.airyaizero(s, derivative=1 if offset == 3 else 0)
                best = nearest(exact)
                if entry != best:
                    assert abs(entry - best) == math.ulp(best), (s, entry)
                    misses.append(s)
            result.append(misses)
    return result


def generate():
    """The file's text and, per function, the root numbers whose t formed
    in doubles differs, and those of them where the value changes too."""
    lines = []
    differ = [[] for _ in FUNCTIONS]
    changed = [[] for _ in FUNCTIONS]
    for s in range(1, LAST_ROOT + 1):
        values = []
        for i, function in enumerate(FUNCTIONS):
            v, t_differs, value_changes = value(function, s)
            values.append(v.hex())
            if t_differs:
                differ[i].append(s)
            if value_changes:
                changed[i].append(s)
        lines.append("    {%d, %s}," % (s, ", ".join(values)))
    span = "s = %d ... %d" % (TABLE_SIZE + 1, LAST_ROOT)
    misses = ["s = %s for %s" % (", ".join(map(str, ss)), name)
              for (name, _, _, _), ss in zip(FUNCTIONS, table_misses()) if ss]
    header = [
        "// Written by tools/gen_exact_zeros.py; do not edit.",
        "// {s, AiryTau(s), AiryTauPrime(s)} for s = 1 ... %d: the method's "
        "tables up to s = %d (the doubles nearest the zeros except %s, one "
        "unit in the last place off), then the zeros' expansions emulated "
        "with 64-bit intermediates."
        % (LAST_ROOT, TABLE_SIZE, " and ".join(misses) or "none"),
        "// t formed wholly in double precision (product and quotient each "
        "rounded to a double) differs in its last bit from t formed with "
        "64-bit intermediates for %d root numbers of %s in AiryTau and %d in "
        "AiryTauPrime (* where the value changes too):"
        % (len(differ[0]), span, len(differ[1])),
    ]
    for (name, _, _, _), ss, cs in zip(FUNCTIONS, differ, changed):
        header.append("//   %s: s = %s" % (name, ", ".join(
            "%d%s" % (s, "*" if s in cs else "") for s in ss)))
    return "\n".join(header + lines) + "\n", differ, changed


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
    parser = outputs.parser(__doc__)
    outputs.add_check(parser)
    parser.add_argument("--against", metavar="EVAL",
                        help="also compare every value with the module's, "
                             "read from EVAL (build/airy_eval), and exit 1 "
                             "on any difference")
    args = parser.parse_args()
    text, differ, changed = generate()
    if args.against and compare(text, args.against) != 0:
        return 1
    print("%d calls of the C library's pow, each equal to math.pow's value"
          % extended.pow_calls)
    for (name, _, _, _), ss, cs in zip(FUNCTIONS, differ, changed):
        print("%s: t formed in doubles differs in its last bit for %d root "
              "numbers, and the value changes for %d of them (s = %s)"
              % (name, len(ss), len(cs), ", ".join(map(str, cs))))
    print("  s = 6698 among them for AiryTau: %s" % (6698 in differ[0]))
    print("  s = 5591 among them for AiryTauPrime: %s" % (5591 in differ[1]))
    return outputs.finish([(paths.EXACT_ZEROS, text)], args.check,
                          "tools/gen_exact_zeros.py")


if __name__ == "__main__":
    sys.exit(main())

"""The package's values on a table of requests, one line of hexadecimal
floats per request: what python/check_aarch64.sh compares between the native
package and the one cross-built for aarch64 (run under qemu-user).

    python3 python/examples/portable_values.py < tests/data/portable_points.txt

Requests (the C++ evaluator's): 'z RE IM' airy.airy, 'zs RE IM' airy.airye,
'x X' and 'xs X' the same on float64, 'tau S' and 'zero S' the four zero
functions. Each kind is evaluated twice, point by point and as one array, so
that the batches' lanes are compared as well as the single calls."""
import sys

import numpy as np

import airy


def parse(text):
    kinds = {"z": [], "zs": [], "x": [], "xs": [], "s": []}
    order = []
    for line in text.splitlines():
        word, *rest = line.split()
        if word in ("tau", "zero"):
            kind = "s"
            kinds[kind].append(int(rest[0]))
        else:
            # Hexadecimal floats, inf and nan: all float.fromhex's.
            numbers = [float.fromhex(r) for r in rest]
            kind = word
            kinds[kind].append(complex(*numbers) if len(numbers) == 2
                               else numbers[0])
        order.append((kind, len(kinds[kind]) - 1))
    return kinds, order


def values(kinds):
    """Per kind: one row of output arrays per request, from one array call."""
    out = {}
    z = np.array(kinds["z"], dtype=np.complex128)
    out["z"] = np.stack(airy.airy(z), axis=1)
    zs = np.array(kinds["zs"], dtype=np.complex128)
    out["zs"] = np.stack(airy.airye(zs), axis=1)
    x = np.array(kinds["x"], dtype=np.float64)
    out["x"] = np.stack(airy.airy(x), axis=1)
    xs = np.array(kinds["xs"], dtype=np.float64)
    out["xs"] = np.stack(airy.airye(xs), axis=1)
    s = np.array(kinds["s"], dtype=np.int64)
    with np.errstate(all="ignore"):
        out["s"] = np.stack([airy.ai_zero(s), airy.ai_prime_zero(s),
                             airy.bi_zero(s), airy.bi_prime_zero(s)], axis=1)
    return out


def single(kind, arg):
    if kind == "z":
        return airy.airy(arg)
    if kind == "zs":
        return airy.airye(arg)
    if kind == "x":
        return airy.airy(np.float64(arg))
    if kind == "xs":
        return airy.airye(np.float64(arg))
    s = np.int64(arg)
    return (airy.ai_zero(s), airy.ai_prime_zero(s), airy.bi_zero(s),
            airy.bi_prime_zero(s))


def hex_of(v):
    v = complex(v)
    return "%s %s" % (v.real.hex(), v.imag.hex())


def main():
    kinds, order = parse(sys.stdin.read())
    with np.errstate(all="ignore"):
        arrays = values(kinds)
        for kind, i in order:
            row = arrays[kind][i]
            one = single(kind, kinds[kind][i])
            print(" ".join(hex_of(v) for v in row), "|",
                  " ".join(hex_of(v) for v in one))


if __name__ == "__main__":
    main()

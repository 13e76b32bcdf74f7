"""Shared by the tests: the repository's reference data and its evaluator.

The C++ evaluator (tools/airy_eval.cpp) is found through the environment
variable AIRY_EVAL, which python/check.sh sets, or in build/ of the
repository."""
import math
import os
import re
import subprocess

import numpy as np
import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "tests", "data")

TOKEN = re.compile(r"-?0x[0-9a-f.]+p[-+]\d+|0x[0-9a-f]+|-?kInf|-?\d+")


def number(token):
    if "kInf" in token:
        return -math.inf if token[0] == "-" else math.inf
    if "p" in token:
        return float.fromhex(token)
    return int(token, 0)


def read_rows(path, name=None):
    """The rows of a generated .inc file (of its C++ table `name` if given),
    each as the list of its numbers (hex floats and integers) in order."""
    with open(os.path.join(DATA, path)) as f:
        text = f.read()
    if name is not None:
        start = text.index(name + "[] = {")
        text = text[start:text.index("\n};", start)]
    rows = []
    for line in text.splitlines():
        if not line.strip().startswith("{"):
            continue
        rows.append([number(t) for t in TOKEN.findall(line)])
    return rows


def evaluator():
    path = os.environ.get("AIRY_EVAL") or os.path.join(ROOT, "build",
                                                       "airy_eval")
    if not os.access(path, os.X_OK):
        pytest.fail("the C++ evaluator %s is not built (python/check.sh "
                    "builds it)" % path)
    return path


def run_eval(lines, accurate=True):
    """The evaluator's answers to the requests, one array of doubles each."""
    args = [evaluator()] + (["--accurate"] if accurate else [])
    out = subprocess.run(args, input="\n".join(lines) + "\n", text=True,
                         capture_output=True, check=True).stdout
    return [np.array([float.fromhex(t) for t in line.split()])
            for line in out.splitlines()]


def bits(a):
    """The bit patterns of a float or complex array, for exact comparison:
    NaN equals NaN and -0 differs from +0."""
    a = np.ascontiguousarray(a)
    if np.iscomplexobj(a):
        a = a.view(a.real.dtype)
    return a.view("u%d" % a.dtype.itemsize)


def complex_array(re, im):
    """re + i im exactly: arithmetic would turn inf into NaN and -0 into 0."""
    z = np.empty(np.shape(re), dtype=complex)
    z.real = re
    z.imag = im
    return z


def same_bits(a, b):
    return np.array_equal(bits(a), bits(b)) and np.shape(a) == np.shape(b)

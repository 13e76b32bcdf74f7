"""Dask: a ufunc on a Dask array stays lazy, and its result, computed on
threads or on worker processes of a local cluster, is the in-memory result
to the bit. Skipped where Dask (python3-dask, python3-distributed) is not
installed."""
import subprocess
import sys

import numpy as np
import pytest

import airy
import airy.classic
from support import bits

da = pytest.importorskip("dask.array")

RNG = np.random.default_rng(11)
Z = RNG.uniform(-40, 40, 50_000) + 1j * RNG.uniform(-40, 40, 50_000)
S = RNG.integers(1, 2**31 - 1, 20_000)


def lazy():
    z = da.from_array(Z, chunks=6_000)
    s = da.from_array(S, chunks=3_000)
    assert z.numblocks[0] > 1 and s.numblocks[0] > 1
    results = {
        "airy": (airy.airy(z), airy.airy(Z)),
        "airye": (airy.airye(z), airy.airye(Z)),
        "bi": ((airy.bi(z),), (airy.bi(Z),)),
        "bi_zero": ((airy.bi_zero(s),), (airy.bi_zero(S),)),
        "classic": ((airy.classic.airy_ai(z / 4),),
                    (airy.classic.airy_ai(Z / 4),)),
    }
    for name, (graph, _) in results.items():
        for r in graph:
            assert isinstance(r, da.Array), name
    return results


def check(results, compute):
    for name, (graph, want) in results.items():
        got = compute(*graph)
        assert len(got) == len(want), name
        for g, w in zip(got, want):
            np.testing.assert_array_equal(bits(g), bits(w), err_msg=name)


def test_threaded_scheduler():
    import dask

    with np.errstate(all="ignore"):
        results = lazy()
        check(results, lambda *g: dask.compute(*g, scheduler="threads",
                                               num_workers=4))


def test_local_cluster_of_processes():
    distributed = pytest.importorskip("distributed")
    with np.errstate(all="ignore"):
        results = lazy()
    with distributed.LocalCluster(n_workers=2, threads_per_worker=2,
                                  processes=True, host="127.0.0.1",
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        check(results, lambda *g: client.compute(list(g), sync=True))


def test_dask_imported_first_and_scipy_not_routed_here():
    # Dask's module before the package: registered at the package's import.
    script = (
        "import dask.array as da, numpy as np\n"
        "import airy\n"
        "z = da.from_array(np.linspace(-5, 5, 100), chunks=30)\n"
        "r = airy.airye(z)\n"
        "assert len(r) == 4 and isinstance(r[2], da.Array)\n"
        "w = airy.airye(np.linspace(-5, 5, 100))\n"
        "assert (r[2].compute() == w[2]).all()\n"
        "try:\n"
        "    import scipy.special\n"
        "except ImportError:\n"
        "    pass\n"
        "else:\n"
        "    try:\n"
        "        scipy.special.airy(z)\n"
        "    except TypeError:\n"
        "        pass\n"
        "    else:\n"
        "        raise AssertionError('SciPy routed to airy')\n")
    subprocess.run([sys.executable, "-c", script], check=True)

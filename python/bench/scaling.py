"""How airy.airy on a Dask array scales over workers: Dask's threaded
scheduler with 1, 2, 4 and 8 threads (the loops release the GIL), and a
distributed.LocalCluster of 1, 2, 4 and 8 worker processes of one thread
each on the loopback interface. The points are drawn on the workers and only
a sum comes back, so the figures are of the evaluation, not of moving
arrays. Prints a Markdown table of seconds and speed-ups.

    VENV/bin/python python/bench/scaling.py [--points N] [--chunks N]

Needs python3-dask and python3-distributed."""
import argparse
import os
import time

import dask
import dask.array as da
import distributed
import numpy as np

import airy

WORKERS = (1, 2, 4, 8)


def graph(points, chunks, seed):
    size = points // chunks
    rng = da.random.RandomState(seed)
    z = (rng.uniform(-20, 20, points, chunks=size) +
         1j * rng.uniform(-20, 20, points, chunks=size))
    ai, aip, bi, bip = airy.airy(z)
    return abs(ai).sum() + abs(aip).sum() + abs(bi).sum() + abs(bip).sum()


def best(f, make, repeat=3):
    """The least time of f(graph) over fresh graphs (of new seeds: a cluster
    would otherwise answer from what it kept of the last run)."""
    f(make(0))  # warm: imports on the workers
    times = []
    for k in range(repeat):
        g = make(k + 1)
        start = time.perf_counter()
        f(g)
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--points", type=int, default=8 * 10**6)
    parser.add_argument("--chunks", type=int, default=64)
    args = parser.parse_args()
    def make(seed):
        return graph(args.points, args.chunks, seed)

    print("%d complex points, |Re z|, |Im z| <= 20, in %d chunks; %d usable "
          "cores; the best of 3 runs:" % (args.points, args.chunks,
                                          len(os.sched_getaffinity(0))))
    print()
    threads = {}
    for n in WORKERS:
        threads[n] = best(lambda g: dask.compute(g, scheduler="threads",
                                                 num_workers=n), make)
    processes = {}
    for n in WORKERS:
        with distributed.LocalCluster(n_workers=n, threads_per_worker=1,
                                      processes=True, host="127.0.0.1",
                                      dashboard_address=None) as cluster, \
                distributed.Client(cluster) as client:
            processes[n] = best(lambda g: client.compute(g, sync=True), make)
    print("| workers | " + " | ".join(str(n) for n in WORKERS) + " |")
    print("|---" * (len(WORKERS) + 1) + "|")
    for name, times in (("threads, seconds", threads),
                        ("LocalCluster processes, seconds", processes)):
        print("| %s | " % name + " | ".join(
            "%.2f" % times[n] for n in WORKERS) + " |")
        print("| speed-up | " + " | ".join(
            "%.1f×" % (times[1] / times[n]) for n in WORKERS) + " |")
    assert np.isfinite(make(0).compute(scheduler="threads"))


if __name__ == "__main__":
    main()

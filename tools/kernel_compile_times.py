#!/usr/bin/env python3
"""Times the compile of each vector kernel file (src/accurate/lanes/) with a
build's own command lines, each file pinned to a core of its own, and prints
the seconds and peak memory of each.

The kernels are the library's largest functions, once per instruction set,
and their compile is the longest single step of the test command's builds
(the sanitized g++ build above all):

  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \\
      -DAIRY_SANITIZE=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  tools/kernel_compile_times.py --build build-sanitize --cpus 1-7

The objects go to a temporary folder; the build's own are left alone. Files
beyond the cores given wait for a free one. Linux only (wait4).
"""

import argparse
import json
import os
import shlex
import subprocess
import sys
import tempfile
import time

from airylib.cores import cores, pinned


def kernel_commands(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    found = []
    for e in entries:
        # lanes/*.cpp, or the one lanes.cpp of earlier revisions.
        if "/src/accurate/lanes" in e["file"]:
            name = os.path.splitext(os.path.basename(e["file"]))[0]
            found.append((name, e["directory"], shlex.split(e["command"])))
    return found


def with_output(args, path):
    args = list(args)
    args[args.index("-o") + 1] = path
    return args


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True,
                        help="a configured build folder with "
                             "compile_commands.json")
    parser.add_argument("--cpus", default="1-7",
                        help="cores to pin the compiles to, one each "
                             "(default 1-7)")
    options = parser.parse_args()
    commands = kernel_commands(options.build)
    if not commands:
        sys.exit("no src/accurate/lanes file in %s/compile_commands.json "
                 "(configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)"
                 % options.build)
    free = cores(options.cpus)
    waiting = list(commands)
    running = {}
    results = []
    with tempfile.TemporaryDirectory() as objects:
        while waiting or running:
            while waiting and free:
                name, directory, args = waiting.pop(0)
                cpu = free.pop(0)
                args = with_output(args, os.path.join(objects, name + ".o"))
                # To a file, not a pipe: nothing reads a pipe until the
                # compile ends, and a compile that writes more than the
                # pipe holds would wait for ever.
                log = open(os.path.join(objects, name + ".err"), "w+b")
                process = subprocess.Popen(
                    pinned(cpu, args), cwd=directory,
                    stdout=subprocess.DEVNULL, stderr=log)
                running[process.pid] = (name, cpu, time.monotonic(), process,
                                        log)
            pid, status, usage = os.wait4(-1, 0)
            if pid not in running:
                continue
            name, cpu, start, _, log = running.pop(pid)
            seconds = time.monotonic() - start
            if status != 0:
                log.seek(0)
                sys.exit("%s failed:\n%s" % (name, log.read()
                                             .decode(errors="replace")))
            log.close()
            results.append((name, seconds, usage.ru_maxrss / 1024.0 ** 2))
            free.append(cpu)
    print("%-22s %9s %12s" % ("file", "seconds", "peak GB"))
    for name, seconds, gigabytes in sorted(results, key=lambda r: -r[1]):
        print("%-22s %9.0f %12.2f" % (name, seconds, gigabytes))
    print("%-22s %9.0f" % ("sum", sum(r[1] for r in results)))


if __name__ == "__main__":
    main()

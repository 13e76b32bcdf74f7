#!/usr/bin/python3
"""Regenerates every committed generated file, or with --check verifies them
all without writing anything.

    /usr/bin/python3 tools/regenerate.py [--check] [--eval EVAL]
                                         [--sweep-map PROGRAM] [--docs]
                                         [--jobs N]

What it covers (each path is defined once, in tools/airylib/paths.py):
  tools/gen_reference.py           tests/data/airy_values.inc, airy_zeros.inc
  tools/gen_exact.py               tests/data/exact_values.inc
  tools/gen_exact_zeros.py         tests/data/exact_zeros.inc; with --check
                                   also every value against the module's,
                                   read from EVAL
  tools/gen_accurate_reference.py  tests/data/accurate_values.inc
  tools/gen_accurate_tables.py     the accurate family's nodes.inc,
                                   coefficients.inc and real_zeros.inc
  tools/gen_wide_constants.py      src/accurate/wide_constants.inc
  tools/gen_double_double_cases.py tests/data/double_double_cases.inc
  tools/gen_basic_math_reference.py  tests/data/basic_math_values.inc
  tools/gen_portable_points.py     tests/data/portable_points.txt
  the sweep's map                  the sweep section of README.md, printed
                                   by the built PROGRAM
                                   (build/tests/classic/airy_sweep_map)
The generators run side by side, each in a process of its own with this
interpreter; the check took 37 s on two cores (taskset -c 0,1), most of
it tools/gen_exact.py.

Left out unless --docs is given, because they are too slow for the test
command (with --docs the check took 241 s on four cores, 790 s of processor
time, nearly all of it the two runs of tools/accuracy.py) and need
matplotlib, whose version decides the bytes of the PNG files:
  tools/accuracy.py [--accurate]   docs/accuracy_map.png, docs/accuracy.md,
                                   docs/accurate_map.png, docs/accurate_grid.md
                                   and the accuracy sections of README.md
Never regenerated here, because they are measurements of speed on one
machine, not data: docs/accurate_accuracy.md (its speed table comes from a
benchmark run; tools/accurate_accuracy.py --bench writes it), docs/speed.md
and the README's speed figures (tools/bench_compare.py prints them).

Needs mpmath for this interpreter (Debian: python3-mpmath), a C compiler
(cc: gcc or clang) and, for the check, the built EVAL and PROGRAM; with
--docs also matplotlib (python3-matplotlib). A missing one is an error, not
a reason to skip. Exits 0 if everything is current (or was written), 1 if a
file is stale or a generator fails, 2 if something it needs is missing.
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import time

from airylib import outputs, paths

HERE = os.path.dirname(os.path.abspath(__file__))


def missing_requirements(args):
    """What the run needs and does not find, each with what to do."""
    missing = []
    modules = [("mpmath", "python3-mpmath")]
    if args.docs:
        modules.append(("matplotlib", "python3-matplotlib"))
    for module, package in modules:
        if importlib.util.find_spec(module) is None:
            missing.append("%s cannot import %s (Debian: apt-get install %s)"
                           % (sys.executable, module, package))
    if shutil.which("cc") is None:
        missing.append("no C compiler named cc on PATH; tools/gen_exact.py "
                       "compiles a helper that calls atan2l (Debian: "
                       "apt-get install gcc)")
    programs = [(args.sweep_map, "--sweep-map")]
    if args.check or args.docs:
        programs.append((args.eval, "--eval"))
    for program, option in programs:
        if not os.access(program, os.X_OK):
            missing.append("%s is missing: build the project first (the "
                           "README's build command) or name it with %s"
                           % (program, option))
    return missing


def generators(args):
    """(name, command line) of each generator to run."""
    tool = lambda name, *rest: (name, [sys.executable, os.path.join(HERE, name)]
                                + (["--check"] if args.check else [])
                                + list(rest))
    jobs = ["--jobs", str(args.jobs)]
    runs = [tool("gen_exact.py", *jobs),
            tool("gen_accurate_tables.py", *jobs),
            tool("gen_accurate_reference.py", *jobs),
            tool("gen_exact_zeros.py",
                 *(["--against", args.eval] if args.check else [])),
            tool("gen_reference.py"),
            tool("gen_wide_constants.py"),
            tool("gen_double_double_cases.py"),
            tool("gen_basic_math_reference.py"),
            tool("gen_portable_points.py")]
    # The two runs of accuracy.py each rewrite a section of README.md, so
    # they run one after the other, after the rest.
    later = []
    if args.docs:
        later = [tool("accuracy.py", "--eval", args.eval, *jobs),
                 tool("accuracy.py", "--eval", args.eval, "--accurate",
                      *jobs)]
    return runs, later


def sweep_section(program):
    body = subprocess.run([program], capture_output=True, text=True,
                          check=True).stdout
    return outputs.Section(paths.README, "sweep", body)


def main():
    parser = outputs.parser(__doc__)
    outputs.add_check(parser)
    parser.add_argument("--eval", default=paths.default_eval(),
                        metavar="EVAL",
                        help="the built evaluator (default: %(default)s)")
    parser.add_argument("--sweep-map", default=paths.default_sweep_map(),
                        metavar="PROGRAM",
                        help="the built program that prints the sweep's map "
                             "(default: %(default)s)")
    parser.add_argument("--docs", action="store_true",
                        help="also the accuracy maps and tables of docs/ and "
                             "README.md (minutes)")
    parser.add_argument("--jobs", type=int, metavar="N",
                        default=len(os.sched_getaffinity(0)),
                        help="worker processes per generator (default: one "
                             "per core this process may run on, %(default)s)")
    args = parser.parse_args()
    args.eval = os.path.abspath(args.eval)
    args.sweep_map = os.path.abspath(args.sweep_map)

    missing = missing_requirements(args)
    if missing:
        for m in missing:
            print("regenerate.py: " + m, file=sys.stderr)
        print("regenerate.py: FAILED: the generated data cannot be %s"
              % ("checked" if args.check else "regenerated"), file=sys.stderr)
        return 2

    start = time.monotonic()
    failed = []

    def report(name, command, process):
        out, _ = process.communicate()
        print("== " + " ".join([name] + command[2:]))
        print(out, end="", flush=True)
        if process.returncode != 0:
            failed.append(name)
            if process.returncode != 1:
                print("%s failed with exit status %d" % (name,
                                                         process.returncode))

    def launch(name, command):
        return name, command, subprocess.Popen(
            command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            text=True)

    together, later = generators(args)
    running = [launch(name, command) for name, command in together]
    print("== the sweep's map: %s" % args.sweep_map)
    section = sweep_section(args.sweep_map)
    if outputs.finish([section], args.check, "tools/regenerate.py") != 0:
        failed.append("the sweep's map")
    for run in running:
        report(*run)
    for name, command in later:
        report(*launch(name, command))
    if failed:
        print("regenerate.py: FAILED: %s" % ", ".join(failed), file=sys.stderr)
        return 1
    print("regenerate.py: every generated file is %s (%.0f s)"
          % ("current" if args.check else "written",
             time.monotonic() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())

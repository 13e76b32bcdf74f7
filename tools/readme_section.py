#!/usr/bin/env python3
"""Rewrites one generated section of README.md: the text between the lines
"<!-- NAME:begin -->" and "<!-- NAME:end -->". The tools that measure
something (accuracy.py) write theirs through tools/airylib/outputs.py; the
sweep's map, which a C++ program prints, is put in from the command line:

    python3 tools/readme_section.py sweep --run build/tests/classic/airy_sweep_map
    some-command | python3 tools/readme_section.py NAME

(tools/regenerate.py writes and checks the sweep's section the same way.)
Only the text between the markers changes; a README without both markers
is an error rather than a silent no-op, so a renamed marker cannot leave a
stale section behind.
"""
import os
import subprocess
import sys

from airylib import outputs, paths


def main():
    parser = outputs.parser(__doc__)
    parser.add_argument("name", help="the section, e.g. sweep")
    parser.add_argument("--run", metavar="PROGRAM",
                        help="run PROGRAM (no arguments) and take its output")
    args = parser.parse_args()
    if args.run:
        if not os.path.exists(args.run):
            sys.exit("build the project first: %s is missing" % args.run)
        body = subprocess.run([args.run], capture_output=True, text=True,
                              check=True).stdout
    else:
        body = sys.stdin.read()
    if not body.strip():
        sys.exit("nothing to write into the %s section" % args.name)
    if not body.endswith("\n"):
        body += "\n"
    try:
        outputs.write(outputs.Section(paths.README, args.name, body))
    except outputs.MissingMarkers as e:
        sys.exit("%s: %s" % (paths.README, e))
    print("rewrote the %s section of %s" % (args.name, paths.README))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Rewrites one generated section of README.md: the text between the lines
"<!-- NAME:begin -->" and "<!-- NAME:end -->". The tools that measure
something (accuracy.py) call replace(); the sweep's map, which a
C++ program prints, is put in from the command line:

    python3 tools/readme_section.py sweep --run build/tests/airy_sweep_map
    some-command | python3 tools/readme_section.py NAME

Only the text between the markers changes; a README without both markers
is an error rather than a silent no-op, so a renamed marker cannot leave a
stale section behind.
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
README = os.path.join(ROOT, "README.md")


class MissingMarkers(Exception):
    """The README lacks the begin or the end marker of a section."""


def replace(name, body, path=README):
    """Puts body (ending in a newline) between the markers of section name."""
    if not body.endswith("\n"):
        body += "\n"
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    pattern = re.compile(r"(<!-- %s:begin -->\n).*?(<!-- %s:end -->)"
                         % (re.escape(name), re.escape(name)), flags=re.S)
    text, count = pattern.subn(lambda m: m.group(1) + body + m.group(2), text)
    if count != 1:
        raise MissingMarkers("%s: %d sections named %r, expected one"
                             % (path, count, name))
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(
        description="Rewrites the section NAME of README.md with the output "
                    "of PROGRAM, or with standard input.")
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
    try:
        replace(args.name, body)
    except MissingMarkers as e:
        sys.exit(str(e))
    print("rewrote the %s section of README.md" % args.name)


if __name__ == "__main__":
    main()

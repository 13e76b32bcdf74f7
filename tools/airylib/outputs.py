"""Writing the files a generator produces, or checking them without
writing: a generator makes the full content of each of its outputs in memory,
and finish() either writes them or compares them with the committed ones.

An output is (path, content), path from the project's root and content the
whole file (text, or bytes for an image), or Section(path, name, body): the
text between the lines "<!-- NAME:begin -->" and "<!-- NAME:end -->" of a
file whose other text is written by hand (README.md)."""
import argparse
import collections
import os
import re

from . import paths

Section = collections.namedtuple("Section", "path name body")


class MissingMarkers(Exception):
    """A file lacks the begin or the end marker of a section."""


def _pattern(name):
    return re.compile(r"(<!-- %s:begin -->\n)(.*?)(<!-- %s:end -->)"
                      % (re.escape(name), re.escape(name)), flags=re.S)


def section_body(text, name):
    """The body of section name in text; MissingMarkers unless the text
    has exactly one such section."""
    found = _pattern(name).findall(text)
    if len(found) != 1:
        raise MissingMarkers("%d sections named %r, expected one"
                             % (len(found), name))
    return found[0][1]


def replace_section(text, name, body):
    """text with the body of section name replaced (body ends in a
    newline)."""
    section_body(text, name)  # exactly one, or MissingMarkers
    return _pattern(name).sub(lambda m: m.group(1) + body + m.group(3), text)


def parser(doc):
    """The argument parser of a tool whose docstring is doc: --help prints
    the docstring, an unknown flag is an error."""
    return argparse.ArgumentParser(
        description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)


def add_check(p):
    p.add_argument("--check", action="store_true",
                   help="write nothing; exit 1, naming each file, if a "
                        "committed file is not what this would write")


def add_jobs(p):
    p.add_argument("--jobs", type=int, metavar="N",
                   default=len(os.sched_getaffinity(0)),
                   help="worker processes (default: one per core this "
                        "process may run on)")


def _read(path):
    with open(paths.absolute(path), "rb") as f:
        return f.read()


def _encode(content):
    return content if isinstance(content, bytes) else content.encode("utf-8")


def describe(output):
    if isinstance(output, Section):
        return "the %s section of %s" % (output.name, output.path)
    return output[0]


def is_current(output):
    """Whether the committed file (or section) equals output."""
    try:
        if isinstance(output, Section):
            text = _read(output.path).decode("utf-8")
            return section_body(text, output.name) == output.body
        return _read(output[0]) == _encode(output[1])
    except (FileNotFoundError, MissingMarkers):
        return False


def write(output):
    if isinstance(output, Section):
        text = _read(output.path).decode("utf-8")
        text = replace_section(text, output.name, output.body)
        path, content = output.path, text.encode("utf-8")
    else:
        path, content = output[0], _encode(output[1])
    target = paths.absolute(path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as f:
        f.write(content)


def finish(outputs, check, tool):
    """Writes outputs, or with check compares them; returns the exit status
    (1 if something is stale)."""
    if check:
        stale = [o for o in outputs if not is_current(o)]
        for o in stale:
            print("%s is not current: rerun %s" % (describe(o), tool))
        if not stale:
            print("current: " + ", ".join(describe(o) for o in outputs))
        return 1 if stale else 0
    for o in outputs:
        write(o)
        print("wrote " + describe(o))
    return 0


def run(doc, tool, generate, jobs=False):
    """The whole of a generator's main, for one whose only options are
    --check and, with jobs, --jobs: generate() (generate(N) with jobs) makes
    the outputs. Returns the exit status."""
    p = parser(doc)
    add_check(p)
    if jobs:
        add_jobs(p)
    args = p.parse_args()
    made = generate(args.jobs) if jobs else generate()
    return finish(made, args.check, tool)

"""Writing the files a generator produces, or checking them without
writing: a generator makes the full text of each of its files in memory, and
finish() either writes them or compares them with the committed ones."""
import argparse
import os

from . import paths


def parser(doc):
    """The argument parser of a tool whose docstring is doc: --help prints
    the docstring, an unknown flag is an error."""
    return argparse.ArgumentParser(
        description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)


def add_check(p):
    p.add_argument("--check", action="store_true",
                   help="write nothing; exit 1, naming each file, if a "
                        "committed file is not what this would write")


def stale(outputs):
    """The paths (from the project's root) of the outputs that differ from
    the files on disk, or are missing."""
    result = []
    for path, text in outputs:
        try:
            with open(paths.absolute(path), "rb") as f:
                current = f.read() == text.encode("utf-8")
        except FileNotFoundError:
            current = False
        if not current:
            result.append(path)
    return result


def finish(outputs, check, tool):
    """Writes outputs [(path from the root, text)], or with check compares
    them; returns the exit status (1 if a file is stale)."""
    if check:
        bad = stale(outputs)
        for path in bad:
            print("%s is not current: rerun %s" % (path, tool))
        if not bad:
            print("current: " + ", ".join(path for path, _ in outputs))
        return 1 if bad else 0
    for path, text in outputs:
        target = paths.absolute(path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(text.encode("utf-8"))
        print("wrote " + path)
    return 0

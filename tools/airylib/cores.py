"""Cores named as taskset names them, and commands pinned to them."""

import shutil


def cores(text):
    """The cores of a list such as "0-7" or "1,3,5-6", in its order."""
    found = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        found += list(range(int(lo), int(hi or lo) + 1))
    return found


def pinned(cpus, command):
    """command pinned to the cores cpus (taskset's list), where taskset is
    installed; else command as it is."""
    if shutil.which("taskset"):
        return ["taskset", "-c", str(cpus)] + command
    return command

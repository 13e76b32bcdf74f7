"""Every committed file a tool writes, by its path from the project's root,
and the programs of a build the tools run. A tool names its outputs through
these and never spells a path of its own, so a file that moves is moved here
once."""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

TEST_DATA = "tests/data"
AIRY_VALUES = TEST_DATA + "/airy_values.inc"
AIRY_ZEROS = TEST_DATA + "/airy_zeros.inc"
EXACT_VALUES = TEST_DATA + "/exact_values.inc"
EXACT_ZEROS = TEST_DATA + "/exact_zeros.inc"
ACCURATE_VALUES = TEST_DATA + "/accurate_values.inc"
DOUBLE_DOUBLE_CASES = TEST_DATA + "/double_double_cases.inc"
BASIC_MATH_VALUES = TEST_DATA + "/basic_math_values.inc"

ACCURATE_TABLES = "src/accurate"
ACCURATE_NODES = ACCURATE_TABLES + "/nodes.inc"
ACCURATE_COEFFICIENTS = ACCURATE_TABLES + "/coefficients.inc"
ACCURATE_REAL_ZEROS = ACCURATE_TABLES + "/real_zeros.inc"
WIDE_CONSTANTS = ACCURATE_TABLES + "/wide_constants.inc"
ANGLE_TABLE = ACCURATE_TABLES + "/angle_table.inc"

README = "README.md"
DOCS = "docs"
ACCURACY_MAP = DOCS + "/accuracy_map.png"
ACCURACY_TABLES = DOCS + "/accuracy.md"
ACCURATE_MAP = DOCS + "/accurate_map.png"
ACCURATE_GRID = DOCS + "/accurate_grid.md"
ACCURATE_ACCURACY = DOCS + "/accurate_accuracy.md"

BUILD = "build"
EVAL = "airy_eval"  # in the build's top directory
SWEEP_MAP = "tests/classic/airy_sweep_map"  # in the build directory


def absolute(path):
    """The absolute path of a path from the project's root (an absolute
    path is returned as it is)."""
    return os.path.join(ROOT, path)


def default_eval():
    return absolute(os.path.join(BUILD, EVAL))


def default_sweep_map():
    return absolute(os.path.join(BUILD, SWEEP_MAP))

"""The interpreter check every import of the package makes first."""
import sys

NEEDS = (
    "the airy package needs Debian's Python, /usr/bin/python3, with Debian's "
    "NumPy (this interpreter, %s, has none). Install and use it so:\n"
    "    sudo apt-get install python3-numpy python3-dev python3-pip "
    "python3-venv python3-setuptools python3-wheel\n"
    "    /usr/bin/python3 -m venv --system-site-packages VENV\n"
    "    VENV/bin/pip install --no-build-isolation ./python\n"
    "    VENV/bin/python your_script.py" % sys.executable)


def require_numpy() -> None:
    try:
        import numpy  # noqa: F401
    except ImportError as e:
        raise ImportError(NEEDS) from e

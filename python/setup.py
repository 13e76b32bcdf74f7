"""Builds airy._ufuncs with CMake from the repository this folder belongs to.

    sudo apt-get install python3-numpy python3-dev python3-pip python3-venv \\
        python3-setuptools python3-wheel cmake g++
    /usr/bin/python3 -m venv --system-site-packages VENV
    VENV/bin/pip install --no-build-isolation ./python

CMake configures python/CMakeLists.txt, which adds the repository's own
CMakeLists.txt: the library is compiled as everywhere else and the extension
links it. CXX (and CMAKE_BUILD_PARALLEL_LEVEL) choose the compiler and the
number of jobs as for any CMake build; AIRY_WERROR=1 makes warnings errors."""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

NEEDS = (
    "The airy package is for Debian's Python, /usr/bin/python3, with Debian's "
    "NumPy:\n"
    "    sudo apt-get install python3-numpy python3-dev python3-pip "
    "python3-venv python3-setuptools python3-wheel\n"
    "    /usr/bin/python3 -m venv --system-site-packages VENV\n"
    "    VENV/bin/pip install --no-build-isolation ./python\n"
    "This interpreter (%s) has no NumPy." % sys.executable)

try:
    import numpy  # noqa: F401  (CMake asks this interpreter for its headers)
except ImportError:
    sys.exit(NEEDS)

from setuptools import Extension, setup  # noqa: E402
from setuptools.command.build_ext import build_ext  # noqa: E402


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        if not os.path.isfile(os.path.join(ROOT, "CMakeLists.txt")):
            sys.exit("setup.py must stay in the python/ folder of the airy "
                     "repository: the library is built from %s" % ROOT)
        cmake = shutil.which("cmake")
        if cmake is None:
            sys.exit("CMake is needed: sudo apt-get install cmake")
        # One tree per compiler: CMake keeps the first it finds in a tree.
        compiler = os.path.basename(os.environ.get("CXX", "c++").split()[0])
        build = os.path.join(os.path.abspath(self.build_temp),
                             "cmake-" + compiler)
        configure = [
            cmake, "-S", HERE, "-B", build,
            "-DCMAKE_BUILD_TYPE=Release",
            "-DPython3_EXECUTABLE=" + sys.executable,
            # Not the newest Python on the machine: this one.
            "-DPython3_FIND_STRATEGY=LOCATION",
        ]
        if os.environ.get("AIRY_WERROR"):
            configure.append("-DAIRY_WERROR=ON")
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")
        subprocess.run([cmake, "--build", build, "--target", "_ufuncs",
                        "-j", jobs], check=True)
        built = [f for f in os.listdir(build)
                 if f.startswith("_ufuncs") and f.endswith(".so")]
        if len(built) != 1:
            sys.exit("CMake built no single _ufuncs module in %s" % build)
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(build, built[0]), target)


setup(ext_modules=[CMakeExtension("airy._ufuncs")],
      cmdclass={"build_ext": CMakeBuild})

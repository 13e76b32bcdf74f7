"""An interpreter without NumPy is told which one to use, at the import and
at the install."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# numpy made unimportable, as in an interpreter that has none.
WITHOUT_NUMPY = "import sys; sys.modules['numpy'] = None\n"


def run(code, cwd=None):
    return subprocess.run([sys.executable, "-c", WITHOUT_NUMPY + code],
                          capture_output=True, text=True, cwd=cwd)


def test_import_names_the_interpreter_and_the_packages():
    r = run("import airy")
    assert r.returncode != 0
    assert "/usr/bin/python3" in r.stderr
    assert "apt-get install python3-numpy" in r.stderr
    assert "--system-site-packages" in r.stderr


def test_setup_names_the_interpreter_and_the_packages():
    r = run("import runpy, sys; sys.argv = ['setup.py', '--name']; "
            "runpy.run_path('setup.py')", cwd=os.path.dirname(HERE))
    assert r.returncode != 0
    assert "/usr/bin/python3" in r.stderr
    assert "apt-get install python3-numpy" in r.stderr

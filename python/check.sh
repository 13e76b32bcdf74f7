#!/usr/bin/env bash
# The Python package's checks, the README's way: a virtual environment of
# Debian's /usr/bin/python3 with the system's packages, the package installed
# into it with pip --no-build-isolation, then the tests (pytest) and the type
# check of a user's script (mypy --strict). Everything goes to build-python/.
# Usage: python/check.sh [BUILD_DIR]   (a built tree with airy_eval, for the
# bit comparisons; without one, build-python/cpp is configured and built)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-python"
python=/usr/bin/python3
missing=()
for module in numpy pytest mypy setuptools wheel; do
  "$python" -c "import $module" 2> /dev/null || missing+=("$module")
done
if ((${#missing[@]})); then
  echo "$python lacks ${missing[*]}: sudo apt-get install python3-numpy" \
    "python3-dev python3-pip python3-venv python3-setuptools python3-wheel" \
    "python3-pytest python3-mypy" >&2
  exit 1
fi

if (($# > 0)); then
  evaluator=$(cd "$1" && pwd)/airy_eval
else
  cmake -S "$root" -B "$out/cpp" -DCMAKE_BUILD_TYPE=Release \
    -DAIRY_TESTS=OFF > /dev/null
  cmake --build "$out/cpp" -j 4 --target airy_eval > /dev/null
  evaluator="$out/cpp/airy_eval"
fi

venv="$out/venv"
"$python" -m venv --system-site-packages "$venv"
AIRY_WERROR=1 "$venv/bin/pip" install --quiet --no-build-isolation \
  "$root/python"

cd "$root/python"
AIRY_EVAL="$evaluator" "$venv/bin/python" -m pytest -q -p no:cacheprovider \
  tests
"$python" -m mypy --strict --python-executable "$venv/bin/python" \
  --cache-dir "$out/mypy-cache" examples/typed_user.py

#!/usr/bin/env bash
# The Python package cross-built for aarch64 with Debian's cross compiler,
# against Debian's arm64 Python and NumPy (tools/fetch_arm64_python.sh), and
# run under qemu-user: its values on the committed table of points
# (tests/data/portable_points.txt, point by point and as arrays) must be the
# bytes of the native package's, which python/check.sh installed.
#   python/check_aarch64.sh ARM64_PYTHON_DIR
# Run by ./test.sh when the cross tools and that directory are there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 1 ]; then
  sed -n '2,/^set/{/^#/s/^# \{0,1\}//p}' "$0"
  exit 2
fi
arm=$(cd "$1" && pwd)
native="$root/build-python/venv/bin/python"
if [ ! -x "$native" ]; then
  echo "python/check_aarch64.sh: run python/check.sh first" >&2
  exit 1
fi
version=$(cat "$arm/python-version")
numpy="$arm/usr/lib/python3/dist-packages/numpy/core"
out="$root/build-python-aarch64"

cmake -S "$root/python" -B "$out/cmake" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DAIRY_WERROR=ON \
  -DPython3_EXECUTABLE=/usr/bin/python3 \
  -DPython3_INCLUDE_DIR="/usr/include/python$version" \
  -DPython3_NumPy_INCLUDE_DIR="$numpy/include" \
  -DAIRY_NPYMATH="$numpy/lib/libnpymath.a" \
  -DCMAKE_CXX_FLAGS="-isystem $arm/usr/include" > /dev/null
cmake --build "$out/cmake" --target _ufuncs -j 4 > /dev/null

# The package as pip would install it, with the cross-built extension.
site="$out/site"
rm -rf "$site"
mkdir -p "$site/airy"
cp "$root"/python/src/airy/*.py "$site/airy/"
# (FindPython gives a cross-built module no suffix of its own.)
cp "$out/cmake/_ufuncs.so" \
  "$site/airy/_ufuncs.cpython-${version/./}-aarch64-linux-gnu.so"

# The arm64 Python under qemu, with its libraries and the package.
arm64_python() {
  local lib="$arm/usr/lib/aarch64-linux-gnu"
  LD_LIBRARY_PATH="$lib:$arm/lib/aarch64-linux-gnu:$lib/blas:$lib/lapack" \
    PYTHONPATH="$site" PYTHONNOUSERSITE=1 \
    qemu-aarch64 -L / "$arm/usr/bin/python$version" "$@"
}

points="$root/tests/data/portable_points.txt"
"$native" "$root/python/examples/portable_values.py" < "$points" \
  > "$out/native.txt"
arm64_python "$root/python/examples/portable_values.py" < "$points" \
  > "$out/aarch64.txt"
if ! cmp -s "$out/native.txt" "$out/aarch64.txt"; then
  echo "the aarch64 package gives other bits than the native one:" >&2
  diff "$out/native.txt" "$out/aarch64.txt" | head -5 >&2
  exit 1
fi
# Without the module (no 80-bit long double) airy.classic says why.
arm64_python -c '
import airy
assert "classic" not in airy.__all__
try:
    import airy.classic
except ImportError as e:
    assert "80-bit long double" in str(e), e
else:
    raise SystemExit("airy.classic imported without the module")
'
echo "aarch64 package: the native bytes on $(wc -l < "$points") requests"

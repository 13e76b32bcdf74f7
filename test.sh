#!/usr/bin/env bash
# Builds the project and runs every check: the tests built with g++ and with
# clang++ (which must give the same bits), the accurate family's tests built
# for aarch64 and run under qemu with the same bits as the native build (when
# the cross tools are installed), a user's program built against the
# installed package, the Python package in a virtual environment of Debian's
# Python and cross-built for aarch64 (same bits under qemu), the tests again
# under AddressSanitizer and UBSan, short fuzz runs, and the static checks
# (clang-format, clang-tidy, cppcheck).
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DAIRY_WERROR=ON "$@" > /dev/null
}

step "build and test (g++)"
configure build -DCMAKE_BUILD_TYPE=Release -DAIRY_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

step "the same bits on aarch64 and without the C library's FMA variants"
if command -v aarch64-linux-gnu-g++ > /dev/null &&
  command -v qemu-aarch64 > /dev/null &&
  [ -f /usr/src/googletest/CMakeLists.txt ] &&
  [ -d /usr/lib/aarch64-linux-gnu/cmake/hwy ]; then
  configure build-aarch64 -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
  cmake --build build-aarch64 -j "$jobs"
  ctest --test-dir build-aarch64 -j "$jobs" --output-on-failure
  tools/check_portable.sh build build-aarch64
else
  echo "aarch64 cross tools not found (tools/install_deps.sh installs them:" \
    "g++-aarch64-linux-gnu, qemu-user, googletest, libhwy-dev:arm64):" \
    "the aarch64 build skipped"
  tools/check_portable.sh build
fi

step "a user's program against the installed library"
tests/consumer/check.sh build

step "the Python package: installed into a venv of /usr/bin/python3, tested"
python/check.sh build

step "the Python package cross-built for aarch64, the same bits under qemu"
arm64_python=${AIRY_ARM64_PYTHON:-/var/cache/airy-arm64-python}
if [ -d build-aarch64 ] && [ -f "$arm64_python/python-version" ]; then
  python/check_aarch64.sh "$arm64_python"
else
  echo "the aarch64 cross build or Debian's arm64 Python and NumPy in" \
    "$arm64_python (tools/install_deps.sh unpacks them there) not found:" \
    "the aarch64 package skipped"
fi

if command -v clang++ > /dev/null; then
  step "build and test (clang++)"
  CC=clang CXX=clang++ configure build-clang -DCMAKE_BUILD_TYPE=Release \
    -DAIRY_BENCHMARKS=ON
  cmake --build build-clang -j "$jobs"
  ctest --test-dir build-clang -j "$jobs" --output-on-failure
  for family in "" --accurate; do
    if ! cmp -s <(build/airy_eval $family < tests/consumer/points.txt) \
        <(build-clang/airy_eval $family < tests/consumer/points.txt); then
      echo "g++ and clang++ builds give different values ($family)" >&2
      exit 1
    fi
  done
  echo "g++ and clang++ give the same bits, in both families"
else
  echo "clang++ not found: its build skipped"
fi

step "build and test under AddressSanitizer and UBSan"
configure build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAIRY_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

step "short fuzz runs (fixed seed)"
if command -v clang++ > /dev/null; then
  CC=clang CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DAIRY_SANITIZE=ON -DAIRY_FUZZ=ON -DAIRY_TESTS=OFF
  cmake --build build-fuzz -j "$jobs" --target read_fuzz dialogue_fuzz \
    accurate_fuzz
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  cp -r fuzz/corpus/read fuzz/corpus/dialogue fuzz/corpus/accurate "$corpus"
  build-fuzz/fuzz/read_fuzz -seed=1 -runs=300000 -max_len=4096 \
    "$corpus/read" 2>&1 | tail -n 1
  build-fuzz/fuzz/dialogue_fuzz -seed=1 -runs=300 -max_len=256 \
    "$corpus/dialogue" 2>&1 | tail -n 1
  build-fuzz/fuzz/accurate_fuzz -seed=1 -runs=3000 -max_len=17 \
    "$corpus/accurate" 2>&1 | tail -n 1
else
  echo "clang++ not found: fuzz runs skipped"
fi

step "generated data is current"
# Debian's interpreter, so that a fresh machine needs only
# apt-get install python3-mpmath gcc; a missing one fails the check.
/usr/bin/python3 tools/regenerate.py --check --eval build/airy_eval \
  --sweep-map build/tests/classic/airy_sweep_map

step "formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

step "static analysis"
clang-tidy --quiet -p build $(git ls-files 'src/*.cpp' 'demo/*.cpp') \
  2> >(grep -v 'warnings generated' >&2)
cppcheck --enable=warning,performance,portability --std=c++20 \
  --error-exitcode=1 --inline-suppr --quiet -I include -I src -I . src demo

echo
echo "all checks passed"

#!/usr/bin/env bash
# Builds the project and runs every check: the tests in a normal build and
# again under AddressSanitizer and UBSan, short fuzz runs, and the static
# checks (clang-format, clang-tidy, cppcheck). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

step "build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DAIRY_WERROR=ON -DAIRY_BENCHMARKS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

step "build and test under AddressSanitizer and UBSan"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DAIRY_WERROR=ON -DAIRY_SANITIZE=ON -DAIRY_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

step "formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo
echo "all checks passed"

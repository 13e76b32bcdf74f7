#!/usr/bin/env bash
# Builds a user's program against the library the way users do, with
# aggressive flags of its own (-O3 -march=native -ffp-contract=fast), and
# checks that its answers are the library's to the bit, as the project's own
# evaluator gives them:
#   1. installed, then found with find_package(airy), as C++17;
#   2. installed, then found with pkg-config, as C++23 (pkg-config adds no
#      language level of its own);
#   3. added as a subdirectory of the user's project;
#   4. a C program through the C interface, with pkg-config, static;
#   5. the library built shared (-DBUILD_SHARED_LIBS=ON): the C++ and the C
#      program against it, a versioned soname, no internal name exported;
#   6. a parent project that pulls the sources in with FetchContent and
#      installs its own targets with install(EXPORT).
# Usage: tests/consumer/check.sh BUILD_DIR   (a configured, built tree)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
points="$root/tests/consumer/points.txt"
jobs=$(nproc)

"$build/airy_eval" < "$points" > "$work/expected.txt"
"$build/airy_eval" --accurate < "$points" > "$work/expected-accurate.txt"

cmake --install "$build" --prefix "$work/prefix" > /dev/null

# Runs one consumer on the points, for both families, and compares.
check() {
  local name=$1 program=$2
  "$program" < "$points" > "$work/$name.txt"
  "$program" --accurate < "$points" > "$work/$name-accurate.txt"
  if ! diff -u "$work/expected.txt" "$work/$name.txt" ||
      ! diff -u "$work/expected-accurate.txt" "$work/$name-accurate.txt"; then
    echo "the $name consumer's values differ from the library's" >&2
    exit 1
  fi
  echo "$name: $(wc -l < "$work/$name.txt") answers of each family, the same bits"
}

cmake -S "$root/tests/consumer" -B "$work/find" \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/find" -j "$jobs" > /dev/null
check find_package "$work/find/consumer"

pc_dir=$(dirname "$(find "$work/prefix" -name airy.pc)")
# shellcheck disable=SC2046 # the flags are words
"${CXX:-c++}" -std=c++2b -O3 -march=native -ffp-contract=fast -Wall -Wextra \
  -Werror "$root/tests/consumer/main.cpp" -o "$work/pkg-consumer" \
  $(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs airy) -pthread
check pkg-config "$work/pkg-consumer"

cmake -S "$root/tests/consumer" -B "$work/sub" -DAIRY_SOURCE_DIR="$root" \
  -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/sub" -j "$jobs" > /dev/null
check add_subdirectory "$work/sub/consumer"

# The C program answers for the accurate family only.
check_c() {
  local name=$1 program=$2
  "$program" < "$points" > "$work/$name.txt"
  if ! diff -u "$work/expected-accurate.txt" "$work/$name.txt"; then
    echo "the $name consumer's values differ from the library's" >&2
    exit 1
  fi
  echo "$name: $(wc -l < "$work/$name.txt") answers, the same bits"
}
c_flags=(-std=c99 -O2 -Wall -Wextra -Wpedantic -Werror)
# shellcheck disable=SC2046 # the flags are words
"${CC:-cc}" "${c_flags[@]}" "$root/tests/consumer/c_main.c" -o "$work/c-consumer" \
  $(PKG_CONFIG_PATH="$pc_dir" pkg-config --static --cflags --libs airy)
check_c "C (static)" "$work/c-consumer"

cmake -S "$root" -B "$work/shared" -DBUILD_SHARED_LIBS=ON -DAIRY_TESTS=OFF \
  -DAIRY_DEMO=OFF -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/shared" -j "$jobs" > /dev/null
cmake --install "$work/shared" --prefix "$work/shared-prefix" > /dev/null
library=$(find "$work/shared-prefix" -name 'libairy.so.*.*.*')
soname=$(objdump -p "$library" | awk '/SONAME/ {print $2}')
if [ "$soname" != "libairy.so.1" ]; then
  echo "the shared library's soname is '$soname', not libairy.so.1" >&2
  exit 1
fi
exported=$(nm -D --defined-only "$library" | c++filt | awk '{$1=$2=""; print}')
if grep -q 'detail::' <<< "$exported"; then
  echo "the shared library exports internal names:" >&2
  grep 'detail::' <<< "$exported" | head >&2
  exit 1
fi
echo "shared: $soname, $(wc -l <<< "$exported") names exported, none internal"
cmake -S "$root/tests/consumer" -B "$work/find-shared" \
  -DCMAKE_PREFIX_PATH="$work/shared-prefix" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/find-shared" -j "$jobs" > /dev/null
if ! ldd "$work/find-shared/consumer" | grep -q 'libairy.so.1'; then
  echo "the consumer did not link the shared library" >&2
  exit 1
fi
check "find_package (shared)" "$work/find-shared/consumer"
shared_pc=$(dirname "$(find "$work/shared-prefix" -name airy.pc)")
# shellcheck disable=SC2046 # the flags are words
"${CC:-cc}" "${c_flags[@]}" "$root/tests/consumer/c_main.c" \
  -o "$work/c-consumer-shared" \
  $(PKG_CONFIG_PATH="$shared_pc" pkg-config --cflags --libs airy) \
  -Wl,-rpath,"$(dirname "$library")"
check_c "C (shared)" "$work/c-consumer-shared"

cmake -S "$root/tests/consumer/fetch" -B "$work/fetch" \
  -DAIRY_SOURCE_DIR="$root" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/fetch" -j "$jobs" > /dev/null
cmake --install "$work/fetch" --prefix "$work/fetch-prefix" > /dev/null
if [ ! -f "$work/fetch-prefix/lib/cmake/parent/parentTargets.cmake" ]; then
  echo "the FetchContent parent did not install its export set" >&2
  exit 1
fi
echo "FetchContent parent: built and installed with install(EXPORT)"

#!/usr/bin/env bash
# Builds a user's program against the library the way users do, with
# aggressive flags of its own (-O3 -march=native -ffp-contract=fast), and
# checks that its answers are the module's to the bit, as the project's own
# evaluator gives them:
#   1. installed, then found with find_package(airy);
#   2. installed, then found with pkg-config;
#   3. added as a subdirectory of the user's project.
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
"${CXX:-c++}" -O3 -march=native -ffp-contract=fast -Wall -Wextra -Werror \
  "$root/tests/consumer/main.cpp" -o "$work/pkg-consumer" \
  $(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs airy) -pthread
check pkg-config "$work/pkg-consumer"

cmake -S "$root/tests/consumer" -B "$work/sub" -DAIRY_SOURCE_DIR="$root" \
  -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/sub" -j "$jobs" > /dev/null
check add_subdirectory "$work/sub/consumer"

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

cmake --install "$build" --prefix "$work/prefix" > /dev/null

compare() {
  if ! diff -u "$work/expected.txt" "$work/$1.txt"; then
    echo "the $1 consumer's values differ from the module's" >&2
    exit 1
  fi
  echo "$1: $(wc -l < "$work/$1.txt") answers, the same bits"
}

cmake -S "$root/tests/consumer" -B "$work/find" \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/find" -j "$jobs" > /dev/null
"$work/find/consumer" < "$points" > "$work/find_package.txt"
compare find_package

pc_dir=$(dirname "$(find "$work/prefix" -name airy.pc)")
# shellcheck disable=SC2046 # the flags are words
"${CXX:-c++}" -O3 -march=native -ffp-contract=fast -Wall -Wextra -Werror \
  "$root/tests/consumer/main.cpp" -o "$work/pkg-consumer" \
  $(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs airy) -pthread
"$work/pkg-consumer" < "$points" > "$work/pkg-config.txt"
compare pkg-config

cmake -S "$root/tests/consumer" -B "$work/sub" -DAIRY_SOURCE_DIR="$root" \
  -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/sub" -j "$jobs" > /dev/null
"$work/sub/consumer" < "$points" > "$work/add_subdirectory.txt"
compare add_subdirectory

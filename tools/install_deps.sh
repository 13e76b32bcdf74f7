#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build and the test command
# (./test.sh) need on a fresh machine: the two compilers, CMake, GoogleTest
# and Google Benchmark, the static checkers, the Python that the data check
# and the Python package use (Debian's own /usr/bin/python3, with NumPy,
# mpmath, pytest, mypy and Dask), and the aarch64 cross compiler with qemu-user
# for the cross build's tests, with Highway for arm64 from Debian's multiarch
# packages. The peers the speed comparisons time against are optional:
# tools/install_peers.sh.
set -euo pipefail
case "${1-}" in
  "") ;;
  -h | --help)
    sed -n '2,9s/^# \{0,1\}//p' "$0"
    echo "usage: $0 (no arguments)"
    exit 0
    ;;
  *)
    echo "$0: unknown argument: $1 (it takes none; see --help)" >&2
    exit 2
    ;;
esac
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends \
  g++ clang libclang-rt-14-dev cmake make pkg-config binutils git \
  libgtest-dev libgmock-dev libbenchmark-dev \
  clang-format clang-tidy cppcheck \
  python3 python3-dev python3-pip python3-venv python3-setuptools \
  python3-wheel python3-numpy python3-mpmath python3-pytest python3-mypy \
  python3-dask python3-distributed \
  libhwy-dev \
  g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user googletest
# The cross build's Highway: arm64 packages beside the native ones (they
# bring the arm64 C library the tests run on under qemu).
$sudo dpkg --add-architecture arm64
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends libhwy-dev:arm64

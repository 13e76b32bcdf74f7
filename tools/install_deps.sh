#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build and the test command
# (./test.sh) need on a fresh machine: the two compilers, CMake, GoogleTest
# and Google Benchmark, the static checkers, the Python that the data check
# and the Python package use (Debian's own /usr/bin/python3, with NumPy,
# mpmath, pytest, mypy and Dask), and the aarch64 cross compiler with qemu-user
# for the cross build's tests, with Highway for arm64 from Debian's multiarch
# packages and Debian's arm64 Python and NumPy (unpacked) for the Python
# package's cross build. The peers the speed comparisons time against are
# optional: tools/install_peers.sh.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=apt_install.sh
. "$(dirname "${BASH_SOURCE[0]}")/apt_install.sh"
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update
as_root apt-get install -y --no-install-recommends \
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
as_root dpkg --add-architecture arm64
as_root apt-get update
as_root apt-get install -y --no-install-recommends libhwy-dev:arm64
# The Python package's cross build: Debian's arm64 Python and NumPy,
# unpacked beside the system rather than installed (see the script).
as_root "$(dirname "${BASH_SOURCE[0]}")/fetch_arm64_python.sh" \
  /var/cache/airy-arm64-python

#!/usr/bin/env bash
# Installs, from Debian's packages, the peers the benchmarks and the speed
# table compare against. Nothing else needs them: the build and the test
# command do not.
set -euo pipefail
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
$sudo apt-get update
$sudo apt-get install -y libgsl-dev libflint-arb-dev libboost-dev python3-scipy

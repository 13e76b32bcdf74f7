#!/usr/bin/env bash
# Installs, from Debian's packages, the peers the benchmarks and the speed
# table compare against. Nothing else needs them: the build and the test
# command do not.
set -euo pipefail
case "${1-}" in
  "") ;;
  -h | --help)
    sed -n '2,4s/^# \{0,1\}//p' "$0"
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
$sudo apt-get update
$sudo apt-get install -y libgsl-dev libflint-arb-dev libboost-dev python3-scipy

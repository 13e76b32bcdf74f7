#!/usr/bin/env bash
# Installs, from Debian's packages, the peers the benchmarks and the speed
# table compare against. Nothing else needs them: the build and the test
# command do not.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=apt_install.sh
. "$(dirname "${BASH_SOURCE[0]}")/apt_install.sh"
as_root apt-get update
as_root apt-get install -y libgsl-dev libflint-arb-dev libboost-dev python3-scipy

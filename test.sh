#!/usr/bin/env bash
# Sets the project up (packages, build) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/setup.sh
tarvex_setup
ctest --test-dir build --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Sets the project up (packages, build) and scans the given directories, or
# the bundled samples when none is given.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/setup.sh
tarvex_setup >&2

if [ "$#" -eq 0 ]; then
	exec build/tarvex-detect scan --recursive samples
fi
exec build/tarvex-detect scan "$@"

#!/usr/bin/env bash
# Sets the project up (packages, build) and scans the given directories, or
# the bundled samples when none is given. Relative paths are taken from the
# directory this is called from. The build's output goes to build/setup.log
# and is shown only when the build fails.
set -euo pipefail
caller="$PWD"
cd "$(dirname "${BASH_SOURCE[0]}")"
root="$PWD"
source scripts/setup.sh
mkdir -p build
if ! tarvex_setup >build/setup.log 2>&1; then
	cat build/setup.log >&2
	echo "run.sh: the build failed; its output is above and in $root/build/setup.log" >&2
	exit 1
fi

if [ "$#" -eq 0 ]; then
	exec "$root/build/tarvex-detect" scan --recursive "$root/samples"
fi
cd "$caller"
exec "$root/build/tarvex-detect" scan "$@"

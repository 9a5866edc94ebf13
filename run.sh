#!/usr/bin/env bash
# Sets the project up (packages, and the program with its library and plugin
# in build/) and scans the given directories, or the bundled samples when
# none is given. Relative paths are taken from the directory this is called
# from. The build's output goes to build/setup.log and is shown only when the
# build fails. A user who may not write build/ gets the program built there
# when no source has changed since it was built.
set -euo pipefail
caller="$PWD"
cd "$(dirname "${BASH_SOURCE[0]}")"
root="$PWD"
source scripts/setup.sh

if tarvex_tree_writable build; then
	mkdir -p build
	if ! tarvex_setup_program >build/setup.log 2>&1; then
		cat build/setup.log >&2
		echo "run.sh: the build failed; its output is above and in $root/build/setup.log" >&2
		exit 1
	fi
elif tarvex_program_current build; then
	echo "run.sh: $root/build is not writable by $(id -un), so nothing is built; its program is up to date with the sources and is run" >&2
else
	echo "run.sh: $root/build is not writable by $(id -un), and no program up to date with the sources is built there;" \
		"build it as the owner of build/ (./run.sh or ./test.sh), or run this from a copy of the checkout" >&2
	exit 1
fi

if [ "$#" -eq 0 ]; then
	exec "$root/build/tarvex-detect" scan --recursive "$root/samples"
fi
cd "$caller"
exec "$root/build/tarvex-detect" scan "$@"

#!/usr/bin/env bash
# Sets the project up (packages, build) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

usage() {
	cat <<USAGE
usage: $0 [--sanitize | --fuzz-smoke | --fault-sweep | --help]

  (none)        build everything into build/ and run the tests
  --sanitize    the same under AddressSanitizer and UndefinedBehaviorSanitizer,
                in build-sanitize/
  --fuzz-smoke  build the fuzz harnesses with clang into build-fuzz/ and run
                each one briefly over its seeds
  --fault-sweep build into build/ as with no option, then run the scans under
                injected I/O faults over every call of the samples' scan and of
                a small hostile tree's, and kill add and panel --set hundreds
                of times while they write the settings file (the suite tries
                some of each)
  --help        print this and exit

Environment: TARVEX_WERROR=ON makes compiler warnings errors (CI sets it);
TARVEX_BUILD_TYPE sets the build type of the trees (default RelWithDebInfo);
TARVEX_FAULT_SEED fixes the seed of the fault and kill tests.
USAGE
}

case "${1:-}" in
"" | --sanitize | --fuzz-smoke | --fault-sweep) ;;
--help | -h)
	usage
	exit 0
	;;
*)
	usage >&2
	exit 2
	;;
esac

source scripts/setup.sh

case "${1:-}" in
"" | --fault-sweep)
	if ! tarvex_tree_writable build; then
		echo "test.sh: $PWD/build is not writable by $(id -un); the tests need a build tree this user can write" \
			"(run them as the owner of build/, or from a copy of the checkout)" >&2
		exit 1
	fi
	tarvex_setup
	if [ "${1:-}" = --fault-sweep ]; then
		TARVEX_FAULT_SWEEP=full build/test/tarvex_tests \
			--gtest_filter='IoFaultSweep.*:*/SettingsKill.*:SettingsConcurrentKill.*'
	else
		ctest --test-dir build --output-on-failure -j "$(nproc)"
	fi
	;;
--sanitize)
	tarvex_install_packages
	tarvex_build build-sanitize -DTARVEX_SANITIZE=ON -DTARVEX_BENCHMARKS=OFF
	ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}" \
	UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
		ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
	;;
--fuzz-smoke)
	tarvex_install_packages "${TARVEX_PACKAGES[@]}" "${TARVEX_FUZZ_PACKAGES[@]}"
	tarvex_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTARVEX_FUZZ=ON -DTARVEX_TESTS=OFF -DTARVEX_BENCHMARKS=OFF
	# A fixed seed: the smoke run checks the harnesses and their seeds, the
	# same way each time; campaigns explore with fresh seeds.
	TARVEX_FUZZ_SEED="${TARVEX_FUZZ_SEED:-1}" fuzz/run.sh build-fuzz/fuzz "${TARVEX_FUZZ_SECONDS:-20}"
	;;
esac

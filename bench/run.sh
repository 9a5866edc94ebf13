#!/usr/bin/env bash
# Installs what the benchmarks need (the build's packages, Google Benchmark
# and OpenSSL's headers) when missing, builds, and runs the benchmarks.
# Arguments go to the benchmark binary, e.g.
#   bench/run.sh --benchmark_filter=MD5 --benchmark_repetitions=5
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh
TARVEX_PACKAGES+=(libbenchmark-dev libssl-dev)
tarvex_setup
if [ ! -x build/bench/tarvex_bench ]; then
	echo "bench/run.sh: build/bench/tarvex_bench was not built (is TARVEX_BENCHMARKS off in build/CMakeCache.txt?)" >&2
	exit 1
fi
exec build/bench/tarvex_bench "$@"

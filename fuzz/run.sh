#!/usr/bin/env bash
# Runs fuzz harnesses for a bounded time each over their committed seeds.
#
#   fuzz/run.sh BINDIR SECONDS [HARNESS...]
#
# HARNESS is a name such as "blorb" (all harnesses by default). Four run at
# once; each prints its executions and the coverage edges it reached.
# TARVEX_FUZZ_SEED fixes libFuzzer's random seed, so that a short run tries
# much the same inputs each time. Inputs a run finds go to a scratch corpus,
# not to fuzz/corpus/; a harness that reports a fault leaves its reproducer
# in fuzz/findings/.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bindir="$1"
seconds="$2"
shift 2
if [ "$#" -eq 0 ]; then
	set -- $(cd fuzz/corpus && ls)
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/tarvex-fuzz-run-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz/findings

run_one() {
	local name="$1"
	mkdir -p "$work/$name"
	if "$bindir/fuzz_$name" -max_total_time="$seconds" ${TARVEX_FUZZ_SEED:+-seed="$TARVEX_FUZZ_SEED"} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
		-artifact_prefix="fuzz/findings/$name-" "$work/$name" "fuzz/corpus/$name" >"$work/$name.log" 2>&1; then
		local executions edges
		executions="$(grep -m1 '^stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}')"
		edges="$(grep -o 'cov: [0-9]*' "$work/$name.log" | tail -1 | awk '{print $2}')"
		printf 'fuzz %-14s ok   %s executions, %s edges\n' "$name" "$executions" "${edges:-?}"
	else
		printf 'fuzz %-14s FAIL (log follows)\n' "$name"
		grep -E 'ERROR|SUMMARY|runtime error|^    #[0-9]' "$work/$name.log" | head -40
		return 1
	fi
}
export -f run_one
export bindir seconds work TARVEX_FUZZ_SEED

results="$(printf '%s\n' "$@" | xargs -P 4 -I{} bash -c 'run_one {}')"
printf '%s\n' "$results"
passed=$(printf '%s\n' "$results" | grep -c ' ok ' || true)
failed=$(printf '%s\n' "$results" | grep -c ' FAIL ' || true)
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# What many rows from rows files cost a scan: generates the mass-scan
# benchmark's collection (bench/lower_bound.cpp) and a rows file of ROWS rows
# for one engine, then times `tarvex-detect scan --recursive` over the
# collection without and with that file, in turn, and prints the difference
# per directory examined. The rows are made up here, at run time: game ids of
# the engine, file names no directory holds ("extra00000.dat", ...) and
# digests counted up from zero, so that they change what is walked and not
# what is found.
#
#   bench/extra_rows.sh [BUILD_DIR]      (default: build; tarvex-detect must be built)
#
# Settings, from the environment:
#   DIRECTORIES=2000   game directories to generate (30 entries each)
#   ROWS=10000         rows in the rows file
#   ENGINE=touche      the engine the rows are for (one whose rows carry no
#                      fields of their own), GAME its game id (default: ENGINE)
#   JOBS=1             worker processes of each scan
#   RUNS=5             timed runs of each command; the median is kept
#   COLLECTION=DIR     where to generate the collection, kept afterwards and
#                      reused when it is already there (default: a temporary
#                      directory, removed at the end)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
detect=$build/tarvex-detect
directories=${DIRECTORIES:-2000}
rows=${ROWS:-10000}
engine=${ENGINE:-touche}
game=${GAME:-$engine}
jobs=${JOBS:-1}
runs=${RUNS:-5}

if [[ ! -x $detect || ! -f $build/libtarvex.so ]]; then
	echo "extra_rows.sh: build tarvex-detect first (cmake --build $build)" >&2
	exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
collection=${COLLECTION:-$work/collection}

if [[ ! -d $collection ]]; then
	lower_bound=$work/lower_bound
	c++ -O2 -std=c++20 -I"$root" "$root/bench/lower_bound.cpp" -L"$build" -ltarvex -Wl,-rpath,"$build" -o "$lower_bound"
	"$lower_bound" generate "$collection" "$directories" >/dev/null
fi

rows_file=$work/extra-rows.json
awk -v count="$rows" -v engine="$engine" -v game="$game" 'BEGIN {
	printf "{\"engine\": \"%s\", \"rows\": [\n", engine
	for (i = 0; i < count; i++)
		printf "{\"gameId\": \"%s\", \"extra\": \"row %d\", \"files\": [{\"name\": \"extra%05d.dat\", \"md5\": \"%032x\", \"size\": %d}]}%s\n",
			game, i, i, i, 1000 + i, i + 1 < count ? "," : ""
	print "]}"
}' >"$rows_file"

without=(scan --no-cache --recursive --no-user-rows -j "$jobs" "$collection")
with=(scan --no-cache --recursive --no-user-rows --rows "$rows_file" -j "$jobs" "$collection")

# The rows must be taken, and must leave the records as they were.
"$detect" "${without[@]}" >"$work/without.txt" 2>"$work/without.err"
"$detect" "${with[@]}" >"$work/with.txt" 2>"$work/with.err"
if grep -q "refused" "$work/with.err"; then
	echo "extra_rows.sh: the rows file was refused:" >&2
	grep "refused" "$work/with.err" >&2
	exit 1
fi
if ! cmp -s "$work/without.txt" "$work/with.txt"; then
	echo "extra_rows.sh: the rows changed what the scan found" >&2
	exit 1
fi
examined=$(grep -o '[0-9]* directories examined' "$work/without.err" | cut -d' ' -f1)

# The median wall time of `runs` runs, in seconds; the two commands run in
# turn so that a drift of the machine's speed touches both alike.
declare -a times_without times_with
for ((run = 0; run < runs; run++)); do
	for side in without with; do
		start=$(date +%s%N)
		if [[ $side == without ]]; then
			"$detect" "${without[@]}" >/dev/null 2>&1
		else
			"$detect" "${with[@]}" >/dev/null 2>&1
		fi
		end=$(date +%s%N)
		seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", (e - s) / 1e9 }')
		if [[ $side == without ]]; then
			times_without+=("$seconds")
		else
			times_with+=("$seconds")
		fi
	done
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
base=$(median "${times_without[@]}")
extra=$(median "${times_with[@]}")

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "collection: $examined directories examined; rows file: $rows rows for $engine"
echo "scan -j $jobs, median of $runs: without rows $base s, with rows $extra s"
awk -v a="$base" -v b="$extra" -v n="$examined" \
	'BEGIN { printf "difference per directory: %.4f ms (target: under 1 ms)\n", (b - a) * 1000 / n }'

#!/usr/bin/env bash
# The mass-scan benchmark: generates a synthetic collection of game-like
# directories, then times `tarvex-detect scan --recursive` over it with each
# number of workers against the lower-bound program (bench/lower_bound.cpp),
# on a warm cache, and measures the peak memory of an NDJSON scan over a
# quarter, a half and the whole of the collection.
#
#   bench/mass_scan.sh [BUILD_DIR]      (default: build; tarvex-detect must be built)
#
# Settings, from the environment:
#   DIRECTORIES=2000   game directories to generate (30 entries each)
#   JOBS="1 2 4"       worker counts to time (default: 1 to the number of processors)
#   REPEAT=1           runs per figure; the fastest is kept
#   COLLECTION=DIR     where to generate the collection, kept afterwards and
#                      reused when it is already there (default: a temporary
#                      directory, removed at the end)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
detect=$build/tarvex-detect
directories=${DIRECTORIES:-2000}
processors=$(nproc)
jobs=${JOBS:-$(seq -s ' ' 1 "$processors")}
repeat=${REPEAT:-1}

if [[ ! -x $detect || ! -f $build/libtarvex.so ]]; then
	echo "mass_scan.sh: build tarvex-detect first (cmake --build $build)" >&2
	exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
collection=${COLLECTION:-$work/collection}

lower_bound=$work/lower_bound
c++ -O2 -std=c++20 -I"$root" "$root/bench/lower_bound.cpp" -L"$build" -ltarvex -Wl,-rpath,"$build" -o "$lower_bound"

if [[ ! -d $collection ]]; then
	"$lower_bound" generate "$collection" "$directories" >/dev/null
fi
files=$(find "$collection" -type f | wc -l)
games=$(find "$collection" -mindepth 2 -maxdepth 2 -type d | wc -l)

source "$root/bench/timing.sh"

# Warm the cache with both programs.
"$lower_bound" scan "$collection" >/dev/null
"$detect" scan --recursive -j "$processors" "$collection" >/dev/null 2>&1 || true

echo "machine: $processors processors, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"
echo "collection: $games game directories, $files files, $(du -sh "$collection" | cut -f1)"
echo "lower bound: $("$lower_bound" scan "$collection")"
bound=$(fastest "$lower_bound" scan "$collection")
echo "lower bound, fastest of $repeat: $bound s"
echo

single=""
printf '%4s %10s %9s %11s %10s\n' "-j" "seconds" "speedup" "speedup/N" "/bound"
for n in $jobs; do
	seconds=$(fastest "$detect" scan --recursive -j "$n" "$collection")
	if [[ $n == 1 ]]; then
		single=$seconds
	fi
	if [[ -n $single ]]; then
		awk -v n="$n" -v t="$seconds" -v one="$single" -v b="$bound" \
			'BEGIN { printf "%4d %10.3f %9.2f %11.2f %10.1f\n", n, t, one / t, one / t / n, t / b }'
	else
		awk -v n="$n" -v t="$seconds" -v b="$bound" 'BEGIN { printf "%4d %10.3f %9s %11s %10.1f\n", n, t, "-", "-", t / b }'
	fi
done
echo "targets: speedup/N >= 0.85 for every N up to the processors; -j 1 /bound <= 1.5"
echo

if [[ -x /usr/bin/time ]]; then
	mapfile -t shelves < <(find "$collection" -mindepth 1 -maxdepth 1 -type d | sort)
	count=${#shelves[@]}
	printf 'peak memory of scan --recursive --ndjson -j %d (largest process):' "$processors"
	for part in 4 2 1; do
		taken=$(((count + part - 1) / part))
		kilobytes=$(/usr/bin/time -f %M "$detect" scan --recursive --ndjson -j "$processors" "${shelves[@]:0:$taken}" 2>&1 >/dev/null | tail -1)
		printf '  %d shelves %d KB' "$taken" "$kilobytes"
	done
	echo
else
	echo "peak memory: not measured (no /usr/bin/time)"
fi

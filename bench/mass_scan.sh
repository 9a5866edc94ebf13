#!/usr/bin/env bash
# The mass-scan benchmark: generates a synthetic collection of game-like
# directories, then times `tarvex-detect scan --recursive` over it with each
# number of workers against the lower-bound program (bench/lower_bound.cpp),
# on a warm cache; then the CPU time of the main process alone per directory
# (with perf, when it may count), and the peak memory of an NDJSON and of a
# JSON scan over a quarter, a half and the whole of the collection.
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
"$detect" scan --no-cache --recursive -j "$processors" "$collection" >/dev/null 2>&1 || true

echo "machine: $processors processors, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"
echo "collection: $games game directories, $files files, $(du -sh "$collection" | cut -f1)"
echo "lower bound: $("$lower_bound" scan "$collection")"
bound=$(fastest "$lower_bound" scan "$collection")
echo "lower bound, fastest of $repeat: $bound s"
storyBound=$(fastest "$lower_bound" scan --with-if "$collection")
echo "lower bound with the interactive-fiction stories read, fastest of $repeat: $storyBound s"
echo

single=""
printf '%4s %10s %9s %11s %10s %12s\n' "-j" "seconds" "speedup" "speedup/N" "/bound" "/story bound"
for n in $jobs; do
	seconds=$(fastest "$detect" scan --no-cache --recursive -j "$n" "$collection")
	if [[ $n == 1 ]]; then
		single=$seconds
	fi
	if [[ -n $single ]]; then
		awk -v n="$n" -v t="$seconds" -v one="$single" -v b="$bound" -v sb="$storyBound" \
			'BEGIN { printf "%4d %10.3f %9.2f %11.2f %10.2f %12.2f\n", n, t, one / t, one / t / n, t / b, t / sb }'
	else
		awk -v n="$n" -v t="$seconds" -v b="$bound" -v sb="$storyBound" \
			'BEGIN { printf "%4d %10.3f %9s %11s %10.2f %12.2f\n", n, t, "-", "-", t / b, t / sb }'
	fi
done
echo "targets: speedup/N >= 0.8 for every N up to 8; -j 1 /bound <= 2.5, /story bound <= 1.5"
echo

directoryCount=$("$lower_bound" scan "$collection" | cut -d' ' -f1)
for format in "" --json; do
	if milliseconds=$(perf stat --no-inherit -x, -e task-clock "$detect" scan --no-cache --recursive $format -j "$processors" "$collection" 2>&1 >/dev/null |
		awk -F, '$3 == "task-clock" { print $1 }') && [[ -n $milliseconds ]]; then
		awk -v ms="$milliseconds" -v d="$directoryCount" -v f="${format:-text}" -v j="$processors" \
			'BEGIN { printf "main process CPU, %s, -j %d: %.0f ms, %.1f us per directory\n", f, j, ms, ms * 1000 / d }'
	else
		echo "main process CPU: not measured (perf stat cannot count here)"
		break
	fi
done
echo

if [[ -x /usr/bin/time ]]; then
	mapfile -t shelves < <(find "$collection" -mindepth 1 -maxdepth 1 -type d | sort)
	count=${#shelves[@]}
	for format in --ndjson --json; do
		printf 'peak memory of scan --recursive %s -j %d (largest process):' "$format" "$processors"
		for part in 4 2 1; do
			taken=$(((count + part - 1) / part))
			kilobytes=$(/usr/bin/time -f %M "$detect" scan --no-cache --recursive $format -j "$processors" "${shelves[@]:0:$taken}" 2>&1 >/dev/null | tail -1)
			printf '  %d shelves %d KB' "$taken" "$kilobytes"
		done
		echo
	done
else
	echo "peak memory: not measured (no /usr/bin/time)"
fi

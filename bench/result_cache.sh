#!/usr/bin/env bash
# The result-cache benchmark, on a synthetic collection of game-like
# directories (bench/lower_bound.cpp generates it), all at -j 1 on a warm
# page cache, each figure the median of `REPEAT` runs taken in turns:
#
#   - a stat walk of the tree (find -printf '%i %s %T@ %C@\n'), the yardstick;
#   - a first scan with the cache on (a new cache file each run) against one
#     with --no-cache;
#   - a rescan with nothing changed, against the stat walk, and the regular
#     files under the collection it opens (strace, when installed: none);
#   - a rescan after one game file changed (its first byte, size for size):
#     the directories whose files it opens (only that one);
#   - the cache file's size per directory;
#   - each of 4 shards (--shard K/4, --no-cache) against the unsharded scan.
#
#   bench/result_cache.sh [BUILD_DIR]      (default: build; tarvex-detect must be built)
#
# Settings, from the environment:
#   DIRECTORIES=6000   game directories to generate (30 entries each)
#   REPEAT=7           runs per figure; the median is kept
#   COLLECTION=DIR     where to generate the collection, kept afterwards and
#                      reused when it is already there (default: a temporary
#                      directory, removed at the end); the one-file change is
#                      undone before the script ends
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
detect=$build/tarvex-detect
directories=${DIRECTORIES:-6000}
repeat=${REPEAT:-7}

if [[ ! -x $detect || ! -f $build/libtarvex.so ]]; then
	echo "result_cache.sh: build tarvex-detect first (cmake --build $build)" >&2
	exit 1
fi

work=$(mktemp -d)
collection=${COLLECTION:-$work/collection}
changed=""
cleanUp() {
	if [[ -n $changed ]]; then
		cp "$work/original" "$changed"
	fi
	rm -rf "$work"
}
trap cleanUp EXIT

lower_bound=$work/lower_bound
c++ -O2 -std=c++20 -I"$root" "$root/bench/lower_bound.cpp" -L"$build" -ltarvex -Wl,-rpath,"$build" -o "$lower_bound"
if [[ ! -d $collection ]]; then
	"$lower_bound" generate "$collection" "$directories" >/dev/null
fi
# The cache lives in the benchmark's own tree, never the user's.
export XDG_CACHE_HOME=$work/cache-home

seconds() {
	local start end
	start=$(date +%s.%N)
	"$@" >/dev/null 2>&1 || true
	end=$(date +%s.%N)
	awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}

median() {
	sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

statWalk() {
	find "$collection" -printf '%i %s %T@ %C@\n'
}

scanWith() {
	"$detect" scan --recursive --quiet -j 1 "$@" "$collection"
}

directoryCount=$(find "$collection" -type d | wc -l)
gameCount=$(find "$collection" -mindepth 2 -maxdepth 2 -type d | wc -l)
echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"
echo "collection: $gameCount game directories, $directoryCount directories, $(find "$collection" -type f | wc -l) files"
statWalk >/dev/null
scanWith --no-cache >/dev/null 2>&1 || true

# First scans, each with a cache file of its own, in turns with uncached ones.
walkTimes=() uncachedTimes=() firstTimes=()
for ((run = 0; run < repeat; run++)); do
	walkTimes+=("$(seconds statWalk)")
	uncachedTimes+=("$(seconds scanWith --no-cache)")
	firstTimes+=("$(seconds scanWith --cache "$work/first-$run.sqlite")")
done
walk=$(printf '%s\n' "${walkTimes[@]}" | median)
uncached=$(printf '%s\n' "${uncachedTimes[@]}" | median)
first=$(printf '%s\n' "${firstTimes[@]}" | median)

cache=$work/first-0.sqlite
rescanTimes=()
for ((run = 0; run < repeat; run++)); do
	rescanTimes+=("$(seconds scanWith --cache "$cache")")
done
rescan=$(printf '%s\n' "${rescanTimes[@]}" | median)
if ! cmp -s <(scanWith --cache "$cache" 2>/dev/null) <(scanWith --no-cache 2>/dev/null); then
	echo "result_cache.sh: the rescan's output differs from the uncached scan's" >&2
	exit 1
fi

printf '%-44s %8s %8s\n' "" "seconds" "ratio"
printf '%-44s %8s %8s\n' "stat walk (find -printf)" "$walk" "1.00"
printf '%-44s %8s %8s\n' "scan --no-cache" "$uncached" "$(awk -v a="$uncached" -v b="$walk" 'BEGIN { printf "%.2f", a / b }')"
printf '%-44s %8s %8s\n' "first scan with the cache, / --no-cache" "$first" "$(awk -v a="$first" -v b="$uncached" 'BEGIN { printf "%.3f", a / b }')"
printf '%-44s %8s %8s\n' "rescan, nothing changed, / stat walk" "$rescan" "$(awk -v a="$rescan" -v b="$walk" 'BEGIN { printf "%.2f", a / b }')"
bytes=$(stat -c %s "$cache")
for extra in "$cache-wal" "$cache-shm"; do
	if [[ -f $extra ]]; then
		bytes=$((bytes + $(stat -c %s "$extra")))
	fi
done
awk -v b="$bytes" -v d="$directoryCount" 'BEGIN { printf "cache file: %d bytes, %.0f bytes per directory\n", b, b / d }'
echo "targets: first scan <= 1.05 x --no-cache; rescan <= 2 x the stat walk; <= 2048 bytes per directory"
echo

# The regular files under the collection the command opens: strace -y
# names each opened descriptor's file, also for an opening relative to a
# directory's descriptor.
openedUnder() {
	strace -f -qq -y -e trace=openat -o "$work/trace" "$@" >/dev/null 2>&1 || true
	grep -v 'O_DIRECTORY' "$work/trace" | grep -o "= [0-9]*<$collection/[^>]*>" | sed 's/^= [0-9]*<//; s/>$//' | sort -u || true
}
if command -v strace >/dev/null 2>&1; then
	opened=$(openedUnder "$detect" scan --recursive --quiet -j 1 --cache "$cache" "$collection" | wc -l)
	echo "rescan, nothing changed: $opened regular files opened under the collection (target: 0)"
	# A game's data file, which its module reads (the fill files are only listed).
	changed=$(find "$collection" -mindepth 3 -maxdepth 3 -type f -name 'touche.dat' | sort | sed -n '10p')
	cp -p "$changed" "$work/original"
	printf 'x' | dd of="$changed" bs=1 count=1 conv=notrunc status=none
	mapfile -t files < <(openedUnder "$detect" scan --recursive --quiet -j 1 --cache "$cache" "$collection")
	directoriesOpened=$(printf '%s\n' "${files[@]}" | xargs -r -n1 dirname | sort -u)
	echo "rescan after one file changed ($changed): ${#files[@]} files opened, in $(printf '%s\n' "$directoriesOpened" | grep -c . || true) directories:"
	printf '  %s\n' $directoriesOpened
	cp "$work/original" "$changed"
	changed=""
else
	echo "files opened: not measured (no strace)"
fi
echo

# Shards, uncached: each of four at -j 1 against the whole scan.
shardTimes=()
for shard in 1 2 3 4; do
	times=()
	for ((run = 0; run < repeat; run++)); do
		times+=("$(seconds scanWith --no-cache --shard "$shard/4")")
	done
	shardTimes+=("$(printf '%s\n' "${times[@]}" | median)")
done
for shard in 1 2 3 4; do
	time=${shardTimes[$((shard - 1))]}
	printf 'shard %d/4, / unsharded scan: %s s, %s\n' "$shard" "$time" "$(awk -v a="$time" -v b="$uncached" 'BEGIN { printf "%.3f", a / b }')"
done
echo "target: each shard <= 0.45 x the unsharded scan"

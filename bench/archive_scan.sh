#!/usr/bin/env bash
# The archive benchmark: the mass-scan collection (bench/lower_bound.cpp) laid
# out four ways, unpacked, one stored ZIP per game, one deflated ZIP per game
# and one ISO 9660 image of the whole collection, and `tarvex-detect scan
# --recursive` timed over each on a warm cache, with the ratio of each packed
# form to the unpacked one. Then the peak memory of a scan of an ISO image
# holding one large file (sparse on disk, so it is quick to make), against
# that of the same directory unpacked.
#
#   bench/archive_scan.sh [BUILD_DIR]      (default: build; tarvex-detect must be built)
#
# Settings, from the environment:
#   DIRECTORIES=1000   game directories to generate (30 entries each)
#   JOBS=1             the workers of every scan (-j)
#   REPEAT=1           runs per figure; the fastest is kept
#   LARGE=2G           the size of the large file (truncate's units)
#
# Everything is made in a temporary directory (TMPDIR), removed at the end;
# the large image needs that much free space. Needs python3 and xorriso.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
detect=$build/tarvex-detect
directories=${DIRECTORIES:-1000}
jobs=${JOBS:-1}
repeat=${REPEAT:-1}
large=${LARGE:-2G}

if [[ ! -x $detect || ! -f $build/libtarvex.so ]]; then
	echo "archive_scan.sh: build tarvex-detect first (cmake --build $build)" >&2
	exit 1
fi
for tool in python3 xorriso; do
	if ! command -v "$tool" >/dev/null 2>&1; then
		echo "archive_scan.sh: $tool is needed (scripts/setup.sh installs the packages)" >&2
		exit 1
	fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lower_bound=$work/lower_bound
c++ -O2 -std=c++20 -I"$root" "$root/bench/lower_bound.cpp" -L"$build" -ltarvex -Wl,-rpath,"$build" -o "$lower_bound"
"$lower_bound" generate "$work/unpacked" "$directories" >/dev/null

# shelfNN/gameNNNN/... becomes shelfNN/gameNNNN.zip holding gameNNNN/...,
# its members stored or deflated.
python3 - "$work/unpacked" "$work" <<'EOF'
import pathlib
import sys
import zipfile

unpacked, work = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
for form, method in (("stored", zipfile.ZIP_STORED), ("deflated", zipfile.ZIP_DEFLATED)):
    for game in sorted(unpacked.glob("*/*")):
        archive = work / form / game.parent.name / (game.name + ".zip")
        archive.parent.mkdir(parents=True, exist_ok=True)
        with zipfile.ZipFile(archive, "w", method) as packed:
            for path in sorted(game.rglob("*")):
                packed.write(path, path.relative_to(game.parent).as_posix())
EOF
mkdir "$work/iso"
xorriso -as mkisofs -quiet -r -J -o "$work/iso/collection.iso" "$work/unpacked" >/dev/null 2>&1

source "$root/bench/timing.sh"

# The games a scan of the directory finds, from its closing line.
games_found() {
	"$detect" scan --no-cache --recursive -j "$jobs" "$1" 2>&1 >/dev/null | sed -n 's/.* examined, \([0-9]*\) games\{0,1\} found.*/\1/p'
}

files=$(find "$work/unpacked" -type f | wc -l)
echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg) before the runs"
echo "collection: $directories game directories, $files files, $(du -sh "$work/unpacked" | cut -f1) unpacked;" \
	"stored ZIPs $(du -sh "$work/stored" | cut -f1), deflated ZIPs $(du -sh "$work/deflated" | cut -f1)," \
	"ISO $(du -sh "$work/iso" | cut -f1)"
echo

unpacked=""
printf '%-14s %8s %10s %9s %8s\n' "form" "games" "seconds" "/unpacked" "target"
for form in unpacked stored deflated iso; do
	case $form in
	deflated) target="3.0" ;;
	unpacked) target="-" ;;
	*) target="1.5" ;;
	esac
	# Counting the games also warms the cache.
	games=$(games_found "$work/$form")
	seconds=$(fastest "$detect" scan --no-cache --recursive -j "$jobs" "$work/$form")
	if [[ $form == unpacked ]]; then
		unpacked=$seconds
	fi
	awk -v f="$form" -v g="${games:-?}" -v t="$seconds" -v u="$unpacked" -v target="$target" \
		'BEGIN { printf "%-14s %8s %10.3f %9.2f %8s\n", f, g, t, t / u, target }'
done
echo "every form should find the games the unpacked collection holds"
echo

if [[ ! -x /usr/bin/time ]]; then
	echo "peak memory: not measured (no /usr/bin/time)"
	exit 0
fi
# One game directory of the collection with a large file of a name the
# modules read, unpacked and in an image.
rm -rf "$work/stored" "$work/deflated" "$work/iso"
game=$(dirname "$(find "$work/unpacked" -name myst.dat | sort | head -1)")
mkdir -p "$work/large/unpacked" "$work/large/iso"
cp -r "$game" "$work/large/unpacked/"
truncate -s "$large" "$work/large/unpacked/$(basename "$game")/myst.dat"
xorriso -as mkisofs -quiet -r -J -o "$work/large/iso/large.iso" "$work/large/unpacked" >/dev/null 2>&1
rm -rf "$work/unpacked"
printf 'peak memory of scan --recursive -j %s (largest process), one %s file:' "$jobs" "$large"
for form in unpacked iso; do
	kilobytes=$(/usr/bin/time -f %M "$detect" scan --no-cache --recursive -j "$jobs" "$work/large/$form" 2>&1 >/dev/null | tail -1)
	printf '  %s %d KB' "$form" "$kilobytes"
done
echo

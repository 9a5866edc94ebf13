# Shared set-up of run.sh and test.sh; source it from the repository root.
#
# Installs the Debian packages the build needs when any is missing, then
# configures and builds the project into build/ (or another tree, with other
# options: the sanitizer and fuzzing builds of test.sh).

# libarchive reads archives and disc images; the archive tests write their
# fixtures with zlib, and xorriso writes the disc images of the samples, the
# tests and the archive benchmark. SQLite keeps the scan's result cache;
# dosfstools and fusefat make and mount the FAT image of its FUSE test.
TARVEX_PACKAGES=(cmake ninja-build g++ libgtest-dev libcli11-dev nlohmann-json3-dev libarchive-dev zlib1g-dev binutils xorriso libsqlite3-dev dosfstools fusefat)
# clang and its runtimes, libFuzzer's among them, for the fuzzing build.
TARVEX_FUZZ_PACKAGES=(clang libclang-rt-dev)
# What run.sh needs: the program, the host library and the detection plugin.
TARVEX_PROGRAM_TARGETS=(tarvex-detect tarvex detection)

tarvex_missing_packages() {
	local package
	for package in "$@"; do
		if ! dpkg -s "$package" >/dev/null 2>&1; then
			printf '%s\n' "$package"
		fi
	done
}

# Installs those of the given packages (default: the build's) that are missing.
tarvex_install_packages() {
	local wanted=("$@")
	if [ "${#wanted[@]}" -eq 0 ]; then
		wanted=("${TARVEX_PACKAGES[@]}")
	fi
	local missing
	mapfile -t missing < <(tarvex_missing_packages "${wanted[@]}")
	if [ "${#missing[@]}" -eq 0 ]; then
		return 0
	fi
	local runner=()
	if [ "$(id -u)" -ne 0 ]; then
		if command -v sudo >/dev/null 2>&1; then
			runner=(sudo)
		else
			echo "setup: missing packages ${missing[*]}, and neither root nor sudo is available to install them" >&2
			return 1
		fi
	fi
	echo "setup: installing ${missing[*]}" >&2
	"${runner[@]}" apt-get update
	DEBIAN_FRONTEND=noninteractive "${runner[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# tarvex_configure TREE [CMAKE-OPTION...]: configures TREE as RelWithDebInfo,
# or as TARVEX_BUILD_TYPE when that is set. TARVEX_WERROR=ON in the
# environment makes warnings errors.
tarvex_configure() {
	local tree="$1"
	shift
	local generator=()
	if command -v ninja >/dev/null 2>&1; then
		generator=(-G Ninja)
	fi
	# A build tree keeps the generator it was made with.
	if [ -f "$tree/CMakeCache.txt" ]; then
		generator=()
	fi
	cmake -S . -B "$tree" "${generator[@]}" -DCMAKE_BUILD_TYPE="${TARVEX_BUILD_TYPE:-RelWithDebInfo}" \
		-DTARVEX_WERROR="${TARVEX_WERROR:-OFF}" "$@"
}

# A build's stamp: made when the build starts, kept when it succeeds, so
# that its time is no later than that of the sources it was built from.
TARVEX_SOURCES_STAMP=.sources-built

# tarvex_stamped_build TREE [CMAKE-BUILD-OPTION...]: builds TREE and stamps it.
tarvex_stamped_build() {
	local tree="$1"
	shift
	touch "$tree/$TARVEX_SOURCES_STAMP.new"
	cmake --build "$tree" -j "$(nproc)" "$@"
	mv "$tree/$TARVEX_SOURCES_STAMP.new" "$tree/$TARVEX_SOURCES_STAMP"
}

# tarvex_build [TREE [CMAKE-OPTION...]]: configures and builds all of TREE
# (build/ by default).
tarvex_build() {
	local tree="${1:-build}"
	shift || true
	tarvex_configure "$tree" "$@"
	tarvex_stamped_build "$tree"
}

# Packages, and everything in build/: the program, the tests, the benchmarks.
tarvex_setup() {
	tarvex_install_packages
	tarvex_build
}

# Packages, and the program with its library and plugin in build/.
tarvex_setup_program() {
	tarvex_install_packages
	tarvex_configure build
	tarvex_stamped_build build --target "${TARVEX_PROGRAM_TARGETS[@]}"
}

# Whether this user may build in TREE: it may be made, or it is writable
# with everything the build writes at its top.
tarvex_tree_writable() {
	local tree="$1"
	if [ ! -e "$tree" ]; then
		[ -w "$(dirname "$tree")" ]
		return
	fi
	local file
	[ -d "$tree" ] && [ -w "$tree" ] || return 1
	for file in "$tree"/CMakeCache.txt "$tree"/build.ninja "$tree"/.ninja_log "$tree"/.ninja_deps "$tree"/setup.log; do
		if [ -e "$file" ] && [ ! -w "$file" ]; then
			return 1
		fi
	done
}

# Whether the program, its library and its plugin are in TREE, built by
# run.sh or test.sh from the sources as they are: none changed since that
# build began.
tarvex_program_current() {
	local tree="$1" product
	for product in tarvex-detect libtarvex.so detection.so "$TARVEX_SOURCES_STAMP"; do
		[ -f "$tree/$product" ] || return 1
	done
	[ -z "$(find CMakeLists.txt base common engines gui tools/tarvex-detect -type f \
		-newer "$tree/$TARVEX_SOURCES_STAMP" -print -quit)" ]
}

# Shared set-up of run.sh and test.sh; source it from the repository root.
#
# Installs the Debian packages the build needs when any is missing, then
# configures and builds the project into build/ (or another tree, with other
# options: the sanitizer and fuzzing builds of test.sh).

TARVEX_PACKAGES=(cmake ninja-build g++ libgtest-dev libcli11-dev nlohmann-json3-dev binutils)
# clang and its runtimes, libFuzzer's among them, for the fuzzing build.
TARVEX_FUZZ_PACKAGES=(clang libclang-rt-dev)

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

# tarvex_build [TREE [CMAKE-OPTION...]]: configures and builds TREE (build/
# by default). TARVEX_WERROR=ON in the environment makes warnings errors.
tarvex_build() {
	local tree="${1:-build}"
	shift || true
	local generator=()
	if command -v ninja >/dev/null 2>&1; then
		generator=(-G Ninja)
	fi
	# A build tree keeps the generator it was made with.
	if [ -f "$tree/CMakeCache.txt" ]; then
		generator=()
	fi
	cmake -S . -B "$tree" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTARVEX_WERROR="${TARVEX_WERROR:-OFF}" "$@"
	cmake --build "$tree" -j "$(nproc)"
}

tarvex_setup() {
	tarvex_install_packages
	tarvex_build
}

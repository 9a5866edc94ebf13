# Shared set-up of run.sh and test.sh; source it from the repository root.
#
# Installs the Debian packages the build needs when any is missing, then
# configures and builds the project into build/.

TARVEX_PACKAGES=(cmake ninja-build g++ libgtest-dev libcli11-dev nlohmann-json3-dev binutils)

tarvex_missing_packages() {
	local package
	for package in "${TARVEX_PACKAGES[@]}"; do
		if ! dpkg -s "$package" >/dev/null 2>&1; then
			printf '%s\n' "$package"
		fi
	done
}

tarvex_install_packages() {
	local missing
	mapfile -t missing < <(tarvex_missing_packages)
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

tarvex_build() {
	local generator=()
	if command -v ninja >/dev/null 2>&1; then
		generator=(-G Ninja)
	fi
	# A build tree keeps the generator it was made with.
	if [ -f build/CMakeCache.txt ]; then
		generator=()
	fi
	cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j "$(nproc)"
}

tarvex_setup() {
	tarvex_install_packages
	tarvex_build
}

# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by scripts/test and scripts/play.

# To build the game and its tools.
COOK_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libsqlite3-dev rapidjson-dev libstb-dev libcli11-dev
                     libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
                     fonts-comfortaa fonts-noto-cjk)
# To run the test suite and the benchmarks; cook-estimate draws its charts with gnuplot, and its
# shards are run with GNU parallel.
COOK_TEST_PACKAGES=(libgtest-dev libbenchmark-dev sqlite3 gnuplot-nox parallel)
# To build and run the fuzz targets (scripts/fuzz): clang and its libFuzzer and sanitizer runtimes.
COOK_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# ensure_packages PKG...: installs the packages that are not installed yet. The package lists are
# refreshed once, and only when something is missing; through sudo when not root.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "Installing Debian packages: ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [CMAKE ARGS...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

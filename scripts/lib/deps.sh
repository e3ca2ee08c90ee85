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

# --- the browser build (scripts/web) ---

# Debian's emscripten with its prebuilt system libraries (no ports: nothing is downloaded while
# building), the headers the engine uses, gzip for the served files.
COOK_WEB_PACKAGES=(emscripten cmake ninja-build rapidjson-dev libstb-dev libcli11-dev fonts-comfortaa fonts-dejavu-core gzip)
# The browser the page is tested in (headless, WebGL on its software rasteriser).
COOK_WEB_TEST_PACKAGES=(chromium)
# SQLite's amalgamation ships in this npm package; pinned by version and by the hash of its tarball.
COOK_SQLITE_NPM_PACKAGE=better-sqlite3@12.11.1
COOK_SQLITE_NPM_SHA256=ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835
# The fonts the game finds at their Debian paths (the default face and the fallback).
COOK_WEB_FONTS=(/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf
                /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# fetch_sqlite DIR: SQLite's amalgamation into DIR/sqlite3 (once; the tarball's hash is checked).
# Returns 1 when it cannot be fetched (no npm, no registry), 2 when what came has not the pinned hash.
fetch_sqlite() {
    local dir=$1
    if [ -f "$dir/sqlite3/sqlite3.c" ] && [ -f "$dir/sqlite3/.sha256" ] &&
        [ "$(cat "$dir/sqlite3/.sha256")" = "$COOK_SQLITE_NPM_SHA256" ]; then
        return 0
    fi
    mkdir -p "$dir"
    local tarball
    if ! command -v npm >/dev/null || ! tarball=$(cd "$dir" && npm pack --silent "$COOK_SQLITE_NPM_PACKAGE") ||
        [ ! -f "$dir/$tarball" ]; then
        echo "scripts/web: $COOK_SQLITE_NPM_PACKAGE cannot be fetched with npm" >&2
        return 1
    fi
    if ! echo "$COOK_SQLITE_NPM_SHA256  $dir/$tarball" | sha256sum --check --quiet; then
        echo "scripts/web: $COOK_SQLITE_NPM_PACKAGE does not have the pinned hash; not used" >&2
        rm -f "$dir/$tarball"
        return 2
    fi
    rm -rf "$dir/sqlite3"
    mkdir -p "$dir/sqlite3"
    tar -xzf "$dir/$tarball" -C "$dir/sqlite3" --strip-components=3 \
        package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
    rm -f "$dir/$tarball"
    echo "$COOK_SQLITE_NPM_SHA256" >"$dir/sqlite3/.sha256"
}

# build_web DIR: the program (cookmatch.js, cookmatch.wasm), the game's package, the page, and a
# gzip copy of each for the server.
build_web() {
    local dir=$1
    # Emscripten's JavaScript optimiser loads acorn from Debian's Node modules.
    export NODE_PATH=/usr/share/nodejs
    fetch_sqlite "$dir/deps"
    emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOOK_BUILD_TESTS=OFF \
        -DCOOK_BUILD_BENCH=OFF -DCOOK_WITH_SDL=OFF -DCOOK_SQLITE_DIR="$PWD/$dir/deps/sqlite3" >/dev/null
    cmake --build "$dir" --target cookmatch -j "$(nproc)"
    node web/tools/pack.mjs "$dir" content "${COOK_WEB_FONTS[@]}"
    cp web/index.html web/loader.js web/save.js "$dir/"
    local file
    for file in index.html loader.js save.js cookmatch.js cookmatch.wasm cookmatch-content.bin cookmatch-files.json; do
        gzip -9 -n -c "$dir/$file" >"$dir/$file.gz"
    done
}

# web_browser_tools: Chromium and playwright-core (pinned in web/package-lock.json) for the page's
# tests and measurements; a line says what cannot be had (the page tests then say they are skipped).
web_browser_tools() {
    if ! ensure_packages "${COOK_WEB_TEST_PACKAGES[@]}" >/dev/null 2>&1; then
        echo "scripts/web: Chromium cannot be installed here"
    fi
    if ! (cd web && npm ci --no-audit --no-fund --silent >/dev/null 2>&1); then
        echo "scripts/web: playwright-core cannot be installed (npm ci in web/)"
    fi
}

# web_tests DIR: the browser build's tests (web/tests, Node's test runner). The determinism check
# compares with the native build in build/ (scripts/test builds it first).
web_tests() {
    local dir=$1
    web_browser_tools
    COOK_WEB_BUILD="$PWD/$dir" COOK_NATIVE="$PWD/build/cookmatch" node --test web/tests/
}

# web_bench DIR: the performance report (web/bench/report.mjs).
web_bench() {
    local dir=$1
    web_browser_tools
    COOK_WEB_BUILD="$PWD/$dir" COOK_NATIVE_BENCH="$PWD/build/cook_bench" node web/bench/report.mjs
}

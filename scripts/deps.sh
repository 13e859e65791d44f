#!/usr/bin/env bash
# Installs the Debian packages Hemline builds, tests and benchmarks with.
# The one list of system dependencies: every make target and CI call this.
set -euo pipefail

packages=(
    build-essential
    cmake
    ninja-build
    pkg-config
    clang
    clang-format
    clang-tidy
    libclang-rt-14-dev
    libglm-dev
    nlohmann-json3-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libsqlite3-dev
    libstb-dev
    # The asset packer compresses the browser's data files with zlib (the game inflates them with stb).
    zlib1g-dev
    fonts-comfortaa
    # OpenGL ES 3 through EGL; Mesa's EGL and its DRI drivers give the surfaceless platform and the
    # llvmpipe software renderer, so frames render with no display and no GPU. Recommends are not
    # installed, so the Mesa runtime is named here.
    libegl-dev
    libgles-dev
    libegl-mesa0
    libgl1-mesa-dri
    # The desktop window (GLFW on X11, its GLES context through EGL) and sound (OpenAL Soft). Xvfb gives
    # the window tests a display on machines that have none.
    libglfw3-dev
    libopenal-dev
    xvfb
    xauth
    # The browser build and its tests: emscripten compiles the game to WebAssembly, brotli and gzip
    # measure what a phone downloads, Chromium runs the page headless for the browser tests (driven
    # by npm's playwright-core, installed below), and sqlite3 reads the desktop store they compare.
    emscripten
    brotli
    chromium
    sqlite3
    nodejs
)
# Some Node.js builds carry npm themselves; Debian's splits it into a package of its own.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -ne 0 ]; then
    echo "deps: missing packages: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            SUDO=sudo
        else
            echo "deps: not root. Run this once, then try again:" >&2
            echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    else
        SUDO=
    fi

    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    echo "deps: installed ${missing[*]}"
fi

# The npm tools of the browser build, exactly as web/package-lock.json pins them. npm writes its own
# record of an install into node_modules/, so an install newer than the lock file is left as it is.
# The browser is Debian's Chromium above: playwright-core never downloads one.
web="$(cd "$(dirname "$0")/.." && pwd)/web"
installed="$web/node_modules/.package-lock.json"
if [ ! -f "$installed" ] || [ "$installed" -ot "$web/package-lock.json" ]; then
    echo "deps: installing the browser build's npm tools into web/node_modules"
    (cd "$web" && npm ci --no-audit --no-fund --no-progress --loglevel=error >/dev/null)
fi

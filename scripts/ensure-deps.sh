#!/usr/bin/env bash
# Installs the Debian packages and locales the build, the tests and the program need, and nothing when
# they are all there already; each test mode asks for its own. Sourced by run.sh, test.sh and the bench and screenshot scripts.
set -euo pipefail

# What building and running the program takes: all that run.sh asks for.
HALVRIN_APP_PACKAGES=(
    cmake ninja-build g++                  # build
    dpkg-dev                               # dpkg-buildflags: Debian's hardening flags for the optimised builds
    qt6-base-dev libgl-dev                 # the window (Widgets, Test, uic)
    qt6-wayland                            # native on a Wayland session
    qt6-gtk-platformtheme                  # follows the desktop's palette (dark or light) on GNOME-like desktops
    fonts-liberation2                      # Liberation Sans: Arial metrics, the window's font
)

# What each mode of test.sh takes on top, so that each asks only for what it runs.
# The unit, window and program tests (./test.sh, asan, release).
HALVRIN_TEST_PACKAGES=(
    libgtest-dev                           # the unit and window tests
    libmpfr-dev                            # the scale table's maker: correctly rounded powers of ten beside libm's
    locales                                # locale sources for the separator tests
    xvfb xauth openbox xdotool xclip       # a display, a window manager, a hand and a clipboard for the program tests
    x11-utils                              # xprop: when the window manager is up
    at-spi2-core dbus-x11 python3-pyatspi  # the accessibility bus and a client that drives the program through it
    dbus-daemon dbus-bin                   # a private session bus for it (dbus-run-session, dbus-send)
)
HALVRIN_BENCH_PACKAGES=(libbenchmark-dev libxcb1-dev pkg-config) # benchmarks; the start-up bench watches the display
HALVRIN_PACKAGE_PACKAGES=(
    git                                    # the commit's date and the clean clones the reproducibility check builds
    desktop-file-utils appstream           # checking the desktop entry and the metainfo
    lintian                                # the package as Debian reviews it
    devscripts                             # hardening-check: the flags really reached the binary
)
HALVRIN_INSTALL_TEST_PACKAGES=(debootstrap xvfb xauth xdotool x11-utils imagemagick) # a pristine system, a display, its window, a picture
HALVRIN_ORCA_PACKAGES=(orca speech-dispatcher) # a real screen reader, its speech captured
HALVRIN_DESKTOP_PACKAGES=(weston imagemagick x11-xserver-utils) # a Wayland compositor; screenshots, display settings
HALVRIN_ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user python3) # the core built and tested on a second architecture; python3 writes the command line's batch
HALVRIN_WASM_PACKAGES=(emscripten nodejs)                      # the core for WebAssembly, run under node
HALVRIN_WEB_TEXTS_PACKAGES=(
    cmake ninja-build g++ libgtest-dev     # the Linux build of the core, whose texts the page's must equal
    libmpfr-dev                            # ... whose configuration checks the formatter's table with MPFR
    emscripten                             # the core as WebAssembly (its system libraries come built)
    nodejs                                 # the page's core under node
)
HALVRIN_WEB_PACKAGES=(
    "${HALVRIN_WEB_TEXTS_PACKAGES[@]}"
    chromium                               # the page in a real browser
    firefox-esr                            # ... in Gecko, over WebDriver BiDi (puppeteer-core: no geckodriver)
    webkit2gtk-driver python3-selenium     # ... in WebKit: WebKitWebDriver and its MiniBrowser, driven from python
    orca speech-dispatcher                 # ... read by a real screen reader, its speech captured
    xvfb xauth openbox xdotool x11-utils   # ... on a display of its own, with a window manager and keys
    at-spi2-core dbus-x11 dbus-daemon dbus-bin  # the accessibility bus, on a private session bus
    git python3                            # the page's zip, built twice from clean clones
)
# The page read by Orca in Chromium alone (no npm, no Linux build): what another release's Orca and Chromium
# must do the same.
HALVRIN_WEB_ORCA_PACKAGES=(
    emscripten nodejs python3              # the page built: its core, its start-up line, its icon
    chromium                               # the page in a real browser
    orca speech-dispatcher                 # ... read by a real screen reader, its speech captured
    xvfb xauth openbox xdotool x11-utils   # ... on a display of its own, with a window manager and keys
    at-spi2-core dbus-x11 dbus-daemon dbus-bin  # the accessibility bus, on a private session bus
)
HALVRIN_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix             # MinGW-w64 GCC (its POSIX-threads variant) for 64-bit Windows
    wine                                   # runs the Windows programs, their tests and the installer
    wixl msitools faketime                 # the installer, reading it, and a stopped clock for a reproducible one
    python3 git                            # the icon, zip and installer; the clean clones the reproducibility check builds
    imagemagick                            # the window's screenshots, and its labels' pixels in a contrast scheme
)

# Locales the tests switch to; ps_AF has a multi-byte decimal separator. WebKitGTK takes its languages from
# its locale, so the page's readers in Japanese and in South African English (a decimal comma) need theirs.
HALVRIN_LOCALES=(en_US.UTF-8 de_DE.UTF-8 ps_AF.UTF-8 ja_JP.UTF-8 en_ZA.UTF-8)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "ensure-deps: need root to run: $* (install sudo or run as root)" >&2
        return 1
    fi
}

# Installs the named packages that are missing.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "ensure-deps: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# clang and libFuzzer's runtime, which comes in a package named after the release's clang version
# (libclang-rt-14-dev on Debian 12, libclang-rt-19-dev on Debian 13): clang first, then its runtime.
ensure_clang() {
    ensure_packages clang "$@"
    local major
    major=$(clang -dumpversion | cut -d. -f1)
    ensure_packages "libclang-rt-$major-dev"
}

# Wine's 64-bit loader, a package of its own where the release has one (Debian 12's wine runs no 64-bit
# program without it).
ensure_wine64() {
    if apt-cache show wine64 >/dev/null 2>&1; then ensure_packages wine64; fi
}

# What test.sh MODE (and the bench) needs, installed when missing.
ensure_mode_packages() {
    local app=("${HALVRIN_APP_PACKAGES[@]}") tests=("${HALVRIN_APP_PACKAGES[@]}" "${HALVRIN_TEST_PACKAGES[@]}")
    case "$1" in
        dev | asan) ensure_packages "${tests[@]}" ;;
        release | bench) ensure_packages "${tests[@]}" "${HALVRIN_BENCH_PACKAGES[@]}" ;;
        fuzz) ensure_packages cmake ninja-build && ensure_clang ;;
        tidy) ensure_packages "${tests[@]}" "${HALVRIN_BENCH_PACKAGES[@]}" git && ensure_clang clang-tidy ;;
        arm64) ensure_packages "${tests[@]}" "${HALVRIN_ARM64_PACKAGES[@]}" ;;
        ld64) ensure_packages "${tests[@]}" python3 ;;
        wasm) ensure_packages "${tests[@]}" "${HALVRIN_WASM_PACKAGES[@]}" ;;
        windows) ensure_packages "${tests[@]}" "${HALVRIN_WINDOWS_PACKAGES[@]}" && ensure_wine64 ;;
        package)
            ensure_packages "${app[@]}" "${HALVRIN_PACKAGE_PACKAGES[@]}"
            if [ "${CI:-}" = "true" ] || [ "${HALVRIN_INSTALL_TEST:-}" = "1" ]; then
                ensure_packages "${HALVRIN_INSTALL_TEST_PACKAGES[@]}"
            fi ;;
        orca) ensure_packages "${tests[@]}" "${HALVRIN_ORCA_PACKAGES[@]}" ;;
        desktop) ensure_packages "${tests[@]}" "${HALVRIN_DESKTOP_PACKAGES[@]}" ;;
        debian13) ensure_packages debootstrap git ;;
        # The page's texts only (no browser, no zip): what another release's emscripten must give the same.
        web-texts) ensure_packages "${HALVRIN_WEB_TEXTS_PACKAGES[@]}" ;;
        web-orca) ensure_packages "${HALVRIN_WEB_ORCA_PACKAGES[@]}" ;;
        web)
            ensure_packages "${HALVRIN_WEB_PACKAGES[@]}"
            # npm comes with some builds of node; Debian's own node needs its package.
            command -v npm >/dev/null 2>&1 || ensure_packages npm ;;
        *) echo "ensure-deps: no such mode: $1" >&2; return 1 ;;
    esac
}

# With HALVRIN_CCACHE=1 (CI sets it) every compiler call of the builds goes through ccache, so a second run on the
# same machine compiles only what changed. Its cache sits beside the Debian roots, which mount it at the same
# path. Paths are taken relative to the checkout, so clean clones in other folders share it; the
# reproducibility checks turn it off, as they must see the compiler itself give the same bytes in two places.
use_compiler_cache() {
    [ "${HALVRIN_CCACHE:-}" = 1 ] || return 0
    ensure_packages ccache
    export CCACHE_DIR="${CCACHE_DIR:-/var/cache/halvrin/ccache}" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-4G}"
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    as_root mkdir -p "$CCACHE_DIR"
}

# locale -a spells de_DE.UTF-8 as de_DE.utf8.
locale_installed() {
    local wanted
    wanted=$(printf '%s' "$1" | sed 's/\.UTF-8$/.utf8/')
    locale -a 2>/dev/null | grep -qx "$wanted"
}

ensure_locales() {
    local name
    ensure_packages locales  # localedef's sources; a mode with no other reason to have them still needs them
    for name in "${HALVRIN_LOCALES[@]}"; do
        locale_installed "$name" && continue
        echo "ensure-deps: generating locale $name"
        as_root localedef -i "${name%%.*}" -f UTF-8 "$name"
    done
}

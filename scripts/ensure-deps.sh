#!/usr/bin/env bash
# Installs the Debian packages and locales the build, the tests and the program need, and nothing when
# they are all there already. Sourced by run.sh, test.sh and the bench and screenshot scripts.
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

# What the tests, benchmarks and checks take on top.
HALVRIN_DEV_PACKAGES=(
    libgtest-dev libbenchmark-dev          # tests and benchmarks
    locales                                # locale sources for the separator tests
    xvfb xauth openbox xdotool xclip       # a display, a window manager, a hand and a clipboard for the program tests
    x11-utils                              # xprop: when the window manager is up
    libxcb1-dev pkg-config                 # the start-up bench watches the display for the window
    clang libclang-rt-14-dev clang-tidy    # the fuzzer (libFuzzer) and the linter
    desktop-file-utils appstream           # checking the desktop entry and the metainfo
    lintian debootstrap                    # the package as Debian reviews it, and a pristine system to install it on
    devscripts                             # hardening-check: the flags really reached the binary
    weston imagemagick x11-xserver-utils   # a Wayland compositor; screenshots and display settings
    g++-aarch64-linux-gnu qemu-user        # the core built and tested on a second architecture
    at-spi2-core dbus-x11 python3-pyatspi  # the accessibility bus and a client that drives the program through it
    dbus-daemon dbus-bin                   # a private session bus for it (dbus-run-session, dbus-send)
    orca speech-dispatcher                 # a real screen reader, its speech captured
)

# Locales the tests switch to; ps_AF has a multi-byte decimal separator.
HALVRIN_LOCALES=(en_US.UTF-8 de_DE.UTF-8 ps_AF.UTF-8)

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

# Installs the named packages that are missing; with no names, everything the project uses.
ensure_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${HALVRIN_APP_PACKAGES[@]}" "${HALVRIN_DEV_PACKAGES[@]}")
    local missing=()
    local package
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "ensure-deps: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# locale -a spells de_DE.UTF-8 as de_DE.utf8.
locale_installed() {
    local wanted
    wanted=$(printf '%s' "$1" | sed 's/\.UTF-8$/.utf8/')
    locale -a 2>/dev/null | grep -qx "$wanted"
}

ensure_locales() {
    local name
    for name in "${HALVRIN_LOCALES[@]}"; do
        locale_installed "$name" && continue
        echo "ensure-deps: generating locale $name"
        as_root localedef -i "${name%%.*}" -f UTF-8 "$name"
    done
}

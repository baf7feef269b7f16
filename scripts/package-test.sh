#!/usr/bin/env bash
# Builds the Debian package and checks it as a Debian reviewer would: what it holds, lintian (no error, no
# warning, pedantic), the hardening of the program, and that two builds from clean clones are identical.
# In CI (or with HALVRIN_INSTALL_TEST=1) it is also installed on a pristine root of the release it was built on
# (Debian 12 or 13, made with debootstrap), started there, and purged again. Built on each release for that
# release: its Depends come from the release's own libraries (dpkg-shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-deps.sh
# Every date in the package is the last commit's, so the same commit gives the same bytes.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH

source scripts/check.sh

# The app preset, as run.sh builds it: the program and its package files, nothing else, so the package
# checked here is the one the reproducibility check builds twice. It is the first of those two builds, so
# the compiler makes it, not a cache.
export CCACHE_DISABLE=1
built_from=$(git rev-parse HEAD 2>/dev/null || true)
cmake --preset app >/dev/null
cmake --build --preset app >/dev/null
rm -f build/app/halvrin_*.deb
(cd build/app && cpack -G DEB >/dev/null)
deb=$(ls build/app/halvrin_*_amd64.deb)
echo "package: $deb"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/halvrin \
            ./usr/libexec/halvrin/halvrin-window \
            ./usr/share/bash-completion/completions/halvrin \
            ./usr/share/applications/org.halvrin.Halvrin.desktop \
            ./usr/share/metainfo/org.halvrin.Halvrin.metainfo.xml \
            ./usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.halvrin.Halvrin.png \
            ./usr/share/icons/hicolor/scalable/apps/org.halvrin.Halvrin.svg \
            ./usr/share/man/man1/halvrin.1.gz \
            ./usr/share/doc/halvrin/copyright \
            ./usr/share/doc/halvrin/changelog.gz; do
    check "package holds $path" grep -qx "$path" <<<"$contents"
done
depends=$(dpkg-deb -f "$deb" Depends)
version=$(dpkg-deb -f "$deb" Version)
for dependency in libqt6widgets6 qt6-wayland qt6-gtk-platformtheme fonts-liberation2; do
    check "package depends on $dependency" grep -q "$dependency" <<<"$depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
check "desktop entry is valid" desktop-file-validate "$unpacked/usr/share/applications/org.halvrin.Halvrin.desktop"
check "AppStream metainfo is valid, pedantically" \
    appstreamcli validate --pedantic --no-net "$unpacked/usr/share/metainfo/org.halvrin.Halvrin.metainfo.xml" >/dev/null
programs=(usr/bin/halvrin usr/libexec/halvrin/halvrin-window)
for program in "${programs[@]}"; do
    check "$program is stripped" bash -c "! readelf -S '$unpacked/$program' | grep -qE '\\.(symtab|debug_info)'"
done
# Every answer and every window start runs it first: the shared C++ runtime would cost each a few ms.
check "usr/bin/halvrin carries its own C++ runtime" \
    bash -c "! readelf -d '$unpacked/usr/bin/halvrin' | grep -qE 'NEEDED.*(libstdc\\+\\+|libgcc_s)'"
# The command line as installed: no display needed, and the window program found beside it.
check "the installed halvrin answers --version without a display" \
    bash -c "env -u DISPLAY -u WAYLAND_DISPLAY '$unpacked/usr/bin/halvrin' --version | grep -qx 'halvrin ${version}'"
check "the installed halvrin answers a question" \
    bash -c "[ \"\$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C '$unpacked/usr/bin/halvrin' --width 20)\" = 'Resistance 48.57m Ohm' ]"
check "the installed halvrin hands over to the window program beside it" \
    bash -c "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$unpacked/usr/bin/halvrin' 2>&1 | grep -q 'cannot open a window'"
check "the bash completion parses" bash -n "$unpacked/usr/share/bash-completion/completions/halvrin"

echo "package: lintian --pedantic"
lintian_output=$(lintian --pedantic "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$lintian_output" ] || printf '%s\n' "$lintian_output"
check "lintian reports no error and no warning" bash -c "! grep -qE '^[EW]: ' <<<\"\$1\"" bash "$lintian_output"

# Control-flow protection is left out: neither Debian 12's nor Debian 13's glibc start files are CET-marked,
# so the linker drops the marking from every program. Branch protection (BTI and PAC) is an AArch64 feature,
# which Debian 13's hardening-check asks for on any architecture; Debian 12's does not know it.
echo "package: hardening-check"
skip=(--nocfprotection)
help=$(hardening-check --help 2>&1 || true)  # its --help exits with status 1
if grep -q -- --nobranchprotection <<<"$help"; then skip+=(--nobranchprotection); fi
# The command line's few fortifiable calls (read, memcpy, ...) all copy into buffers whose size only shows at
# run time, so none becomes a checked _chk call and hardening-check cannot tell it from a program built without
# _FORTIFY_SOURCE; for it the compile commands say whether every object was built with it.
check "hardening-check passes for usr/libexec/halvrin/halvrin-window" \
    hardening-check "${skip[@]}" "$unpacked/usr/libexec/halvrin/halvrin-window"
check "hardening-check passes for usr/bin/halvrin (fortify checked below)" \
    hardening-check "${skip[@]}" --nofortify "$unpacked/usr/bin/halvrin"
check "every object compiled with _FORTIFY_SOURCE" python3 -c '
import json, sys
commands = json.load(open(sys.argv[1]))
sys.exit(0 if commands and all("-D_FORTIFY_SOURCE=" in c["command"] for c in commands) else 1)' \
    build/app/compile_commands.json
# hardening-check can only say "unknown" for stack-clash protection when no function has a frame large
# enough to need probes; the compiler's record in the unstripped build says whether it was asked for.
producers=$(for program in build/app/bin/halvrin build/app/libexec/halvrin/halvrin-window; do
    readelf --debug-dump=info "$program" 2>/dev/null | grep DW_AT_producer; done | sort -u)
check "every object of the program built with -fstack-clash-protection" \
    bash -c '[ -n "$1" ] && ! grep -v -- -fstack-clash-protection <<<"$1" | grep -q "GNU C++"' bash "$producers"

# In a clean checkout (CI) the package above is one of the two builds.
check "two builds from clean clones are byte-identical" scripts/reproducible-test.sh "$deb" "$built_from"

# A pristine root needs root, the network and a few minutes the first time, so it is left to CI and to
# whoever asks for it.
if [ "${CI:-}" = "true" ] || [ "${HALVRIN_INSTALL_TEST:-}" = "1" ]; then
    release=$(. /etc/os-release && echo "$PRETTY_NAME")
    check "installs, runs and purges on a pristine $release" \
        as_root scripts/pristine-install.sh "$deb" build/app/pristine-window.png
else
    echo "package: install test skipped (set HALVRIN_INSTALL_TEST=1 or CI=true to run it)"
fi

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

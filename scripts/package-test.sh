#!/usr/bin/env bash
# Builds the Debian package, checks what it holds, installs it with apt as a user would, starts the
# installed program on a virtual display, and removes it again if it was not installed before.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-deps.sh

passed=0
failed=0
check() {
    local what="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}

cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
rm -f build/release/halvrin_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/halvrin_*_amd64.deb)
echo "package: $deb"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/halvrin \
            ./usr/share/applications/org.halvrin.Halvrin.desktop \
            ./usr/share/metainfo/org.halvrin.Halvrin.metainfo.xml \
            ./usr/share/icons/hicolor/32x32/apps/halvrin.png \
            ./usr/share/icons/hicolor/128x128/apps/halvrin.png \
            ./usr/share/icons/hicolor/scalable/apps/halvrin.svg; do
    check "package holds $path" grep -qx "$path" <<<"$contents"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 qt6-qpa-plugins fonts-liberation2; do
    check "package depends on $dependency" grep -q "$dependency" <<<"$depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
check "desktop entry is valid" desktop-file-validate "$unpacked/usr/share/applications/org.halvrin.Halvrin.desktop"
check "AppStream metainfo is valid" \
    appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.halvrin.Halvrin.metainfo.xml" >/dev/null

# Installing changes the machine, so it is left to CI and to whoever asks for it.
if [ "${CI:-}" = "true" ] || [ "${HALVRIN_INSTALL_TEST:-}" = "1" ]; then
    preinstalled=false
    dpkg-query -W -f='${Status}' halvrin 2>/dev/null | grep -q 'install ok installed' && preinstalled=true
    check "apt installs the package" as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq "./$deb" >/dev/null
    check "the installed program opens its window" \
        xvfb-run --auto-servernum build/release/bench/map_watch 300 /usr/bin/halvrin >/dev/null
    if [ "$preinstalled" = false ]; then
        as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq halvrin >/dev/null
    fi
else
    echo "package: install test skipped (set HALVRIN_INSTALL_TEST=1 or CI=true to run it)"
fi

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

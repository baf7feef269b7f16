#!/usr/bin/env bash
# The installer under Wine's msiexec, as a user on Windows would use it: install (per user, no elevation
# asked), the program starts from where it went, another build of the same version and then a newer version
# replace the one installed (one uninstall entry left), and uninstalling leaves nothing: no file, folder,
# shortcut, uninstall entry or registry key. Each distinct build has package and product codes of its own,
# the same ones each time it is made.
# Runs inside tests/support/session.sh with the build's Wine prefix made (scripts/wine.sh BUILD_DIR start).
# Usage: tests/program/windows_msi_test.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1")
inwine() { scripts/wine.sh "$build" "$@"; }
version=$(sed -n 's/^project(Halvrin VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
newer="$version.1"
msi="$build/halvrin-$version-x64.msi"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The word count's bit 8: "elevated privileges are not required", what a per-user package declares.
word_count=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
[ $((word_count & 8)) -eq 8 ] || fail "the package asks for elevation (word count $word_count)"

package() {
    local out="$1" version="$2" readme="$3"
    python3 packaging/windows/package.py msi "$out" --version "$version" --licence LICENSE --readme "$readme" \
        --icon "$build/win32/MAINICON.ico" "$build/bin/halvrin.exe" "$build/bin/halvrin.com"
}
package_code() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
# A second version, made the same way from the same programs.
package "$work/halvrin-$newer-x64.msi" "$newer" "$build/packaging/windows/README.txt"
# Another build of this version, which differs in one file (its read-me); and this one made again.
sed 's/$/ /' "$build/packaging/windows/README.txt" >"$work/README.txt"
package "$work/rebuilt.msi" "$version" "$work/README.txt"
package "$work/again.msi" "$version" "$build/packaging/windows/README.txt"
[ "$(package_code "$work/rebuilt.msi")" != "$(package_code "$msi")" ] || fail "two builds of $version share a package code"
[ "$(product_code "$work/rebuilt.msi")" != "$(product_code "$msi")" ] || fail "two builds of $version share a product code"
[ "$(package_code "$work/again.msi")" = "$(package_code "$msi")" ] || fail "the same inputs gave another package code"
[ "$(product_code "$work/again.msi")" = "$(product_code "$msi")" ] || fail "the same inputs gave another product code"

users="$build/wine/drive_c/users/$(id -un)"
installed="$users/AppData/Local/Programs/Halvrin"
shortcut="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Halvrin.lnk"
entries() { entry | grep -cE 'DisplayName +REG_SZ +Halvrin$' || true; }
# The uninstall entries named Halvrin, in either hive (Windows keeps a per-user one in HKCU; Wine in HKLM).
entry() {
    local hive
    for hive in HKCU HKLM; do
        inwine env wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null |
            tr -d '\r' | awk '/^HKEY_/ { keep = 0 } /DisplayName +REG_SZ +Halvrin$/ { keep = 1 } keep'
    done
}
msiexec() { inwine env wine msiexec "$@" /qn; }

msiexec /i "$msi" || fail "installing $version gave status $?"
for file in halvrin.exe halvrin.com LICENSE.txt README.txt; do
    [ -f "$installed/$file" ] || fail "$file is not installed"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
[ "$(entries)" -eq 1 ] || fail "$(entries) uninstall entries after installing"
info=$(entry)
for field in "DisplayVersion +REG_SZ +$version\$" "Publisher +REG_SZ +The Halvrin developers\$" \
    'InstallLocation +REG_SZ +C:\\users\\[^\\]+\\AppData\\Local\\Programs\\Halvrin\\$' \
    "HelpLink +REG_SZ +https://halvrin.org/\$" "UninstallString +REG_EXPAND_SZ +MsiExec.exe /X\{"; do
    grep -Eq "$field" <<<"$info" || fail "the uninstall entry lacks $field"
done
# The icon: Windows Installer keeps the package's icon for the entry and the shortcut.
find "$users/AppData/Roaming/Microsoft/Installer" -name halvrin.ico | grep -q . || fail "no icon kept for the entry"

# The installed command line answers.
answer=$(inwine "$installed/halvrin.com" --width 20 | tr -d '\r')
[ "$answer" = "Resistance 48.57m Ohm" ] || fail "the installed halvrin.com answers \"$answer\""

# The installed program opens its window and closes with status 0.
inwine "$installed/halvrin.exe" &
program=$!
result=""
for _ in $(seq 50); do
    result=$(inwine "$build/tests/win32/window_probe.exe" state 2>/dev/null | tr -d '\r' | sed -n 's/^text.Edit1=//p')
    [ "$result" = "Resistance 48.57m Ohm" ] && break
    sleep 0.1
done
[ "$result" = "Resistance 48.57m Ohm" ] || fail "the installed program shows \"$result\""
window=$(xdotool search --name '^Halvrin 1.0$' | head -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"

msiexec /i "$work/rebuilt.msi" || fail "installing another build of $version gave status $?"
[ "$(entries)" -eq 1 ] || fail "$(entries) uninstall entries after another build of $version"
cmp -s <(tr -d '\r' <"$installed/README.txt") "$work/README.txt" || fail "another build of $version left the older files"

msiexec /i "$work/halvrin-$newer-x64.msi" || fail "installing $newer gave status $?"
[ "$(entries)" -eq 1 ] || fail "$(entries) uninstall entries after the upgrade"
grep -Eq "DisplayVersion +REG_SZ +$newer\$" <<<"$(entry)" || fail "the entry is not $newer after the upgrade"
[ -f "$installed/halvrin.exe" ] && [ -f "$installed/halvrin.com" ] || fail "the upgrade removed a program"

msiexec /x "$work/halvrin-$newer-x64.msi" || fail "uninstalling gave status $?"
[ ! -e "$installed" ] || fail "left behind: $(find "$installed")"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
[ "$(entries)" -eq 0 ] || fail "$(entries) uninstall entries left"
if inwine env wine reg query 'HKCU\Software\Halvrin' >/dev/null 2>&1; then fail "HKCU\\Software\\Halvrin is left"; fi

if [ "$failures" -ne 0 ]; then
    echo "windows installer test: $failures failures"
    exit 1
fi
echo "windows installer test: $version installed, upgraded to $newer (one entry), uninstalled without a trace"

#!/usr/bin/env bash
# When no window can be opened the program says why in one line and exits with status 1 by itself (no abort,
# no core dump); Qt's own -platform argument and QT_QPA_PLATFORM decide where it goes, and Qt's warnings
# reach the terminal when the window does open.
# In a session without a display, for a private XDG_RUNTIME_DIR and D-Bus.
set -u
[ -n "${HALVRIN_SESSION:-}" ] || exec "$(dirname "$0")/../support/session.sh" --no-display "$0" "$@"
program="$1"
# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"

# what | expected text (grep -F) | environment and arguments
cases=(
    "no display at all|no X display or Wayland compositor (neither DISPLAY nor WAYLAND_DISPLAY is set); on a machine without a screen run it under xvfb-run|env -u DISPLAY"
    "X server not answering|no X display reachable at DISPLAY=:97531; on a machine without a screen run it under xvfb-run|env DISPLAY=:97531"
    "only a Wayland socket, no compositor behind it|no Wayland compositor at $XDG_RUNTIME_DIR/wayland-h8-none|env -u DISPLAY WAYLAND_DISPLAY=wayland-h8-none"
    "Wayland asked for by variable|no Wayland compositor at $XDG_RUNTIME_DIR/wayland-0 (WAYLAND_DISPLAY is not set)|env DISPLAY=:97531 QT_QPA_PLATFORM=wayland"
    "Wayland asked for by argument|no Wayland compositor at $XDG_RUNTIME_DIR/wayland-0|env DISPLAY=:97531 @-platform wayland"
    "unknown plugin by variable|Qt has no platform plugin \"nosuch\" (available: |env QT_QPA_PLATFORM=nosuch"
    "unknown plugin by argument|Qt has no platform plugin \"nosuch\" (available: |env QT_QPA_PLATFORM=xcb @-platform nosuch"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what expected command <<<"$entry"
    arguments=""
    [[ "$command" == *@* ]] && arguments="${command#*@}" && command="${command%@*}"
    # shellcheck disable=SC2086  # the table's words are meant to split
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_DEBUG_PLUGINS -u QT_LOGGING_RULES \
        $command "$program" $arguments 2>&1)
    expect_one_line "$what" "halvrin: cannot open a window: $expected" $? "$output"
done

# Qt's own lines come before the one line only when the user asks Qt for more about starting its platform
# plugin: QT_DEBUG_PLUGINS, or logging rules that turn on a platform category's debug messages. Rules that
# ask for less, or for other categories, leave the one line alone. No qtlogging.ini of the user's counts.
# variable=value | "one" line, or "more": Qt's lines, its fatal text, then the line
detail=(
    "QT_LOGGING_RULES=*.debug=false|one"
    "QT_LOGGING_RULES=qt.qpa.*.debug=false|one"
    "QT_LOGGING_RULES=qt.qpa.*.debug=true;qt.qpa.*.debug=false|one"
    "QT_LOGGING_RULES=qt.qpa.*.warning=true|one"
    "QT_LOGGING_RULES=qt.accessibility.*=true|one"
    "QT_DEBUG_PLUGINS=|one"
    "QT_LOGGING_RULES=qt.qpa.*=true|more"
    "QT_LOGGING_RULES=qt.qpa.xcb.debug=true|more"
    "QT_LOGGING_RULES=qt.qpa.plugin=true|more"
    "QT_LOGGING_RULES=*=true|more"
    "QT_LOGGING_RULES=*.debug=true|more"
    "QT_DEBUG_PLUGINS=1|more"
)
line="halvrin: cannot open a window: no X display reachable at DISPLAY=:97531; on a machine without a screen run it under xvfb-run"
for entry in "${detail[@]}"; do
    IFS='|' read -r setting wanted <<<"$entry"
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_DEBUG_PLUGINS -u QT_LOGGING_RULES -u QT_LOGGING_CONF \
        -u QT_MESSAGE_PATTERN XDG_CONFIG_HOME="$XDG_RUNTIME_DIR/config" DISPLAY=:97531 "$setting" "$program" 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "$setting" "exit status $status, wanted 1"
    if [ "$wanted" = one ]; then
        [ "$output" = "$line" ] || { fail "$setting" "wanted only: $line"$'\n'"got: $output"; continue; }
    elif [ "$(printf '%s\n' "$output" | tail -n 1)" != "$line" ] ||
        ! grep -qF "qt.qpa.xcb: could not connect to display :97531" <<<"$output" ||
        ! grep -qF "no Qt platform plugin could be initialized" <<<"$output"; then
        fail "$setting" "wanted Qt's lines, then: $line"$'\n'"got: $output"
        continue
    fi
    passes=$((passes + 1))
done

# The C locale, as a fresh server, container or minimal install has it: no LANG, no LC_* at all. Qt 6.8 warns at
# every start there unless the program has already given it a UTF-8 character type.
in_c_locale=(env)
for variable in $(compgen -e); do
    [[ "$variable" == LANG || "$variable" == LANGUAGE || "$variable" == LC_* ]] && in_c_locale+=(-u "$variable")
done

# Qt's own platform argument opens the window (offscreen needs no display), and a warning Qt gives on the
# way, here about an unknown style, is printed rather than swallowed: the warning comes and the program
# goes on running. Nothing else is said, in the C locale either.
log="$XDG_RUNTIME_DIR/offscreen.log"
"${in_c_locale[@]}" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -platform offscreen -style nosuch \
    >"$log" 2>&1 &
pid=$!
for _ in $(seq 1200); do
    grep -q "invalid style override 'nosuch'" "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "-platform offscreen" "ended by itself with status $?: $(cat "$log")"
elif ! grep -q "invalid style override 'nosuch'" "$log"; then
    fail "Qt's warnings" "Qt's warning about the style is missing: $(cat "$log")"
elif grep -qv -e "invalid style override 'nosuch'" -e "Available styles:" "$log"; then
    fail "Qt's warnings in the C locale" "more than the style's warning: $(cat "$log")"
else
    passes=$((passes + 1))
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# A warning made fatal while the platform starts (Qt's QT_FATAL_WARNINGS; an unknown style gives one) ends
# the program by its abort, and the warning held until then still reaches the terminal: the style's, in the C
# locale too, where no warning about the locale comes before it.
output=$("${in_c_locale[@]}" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_FATAL_WARNINGS=1 \
    timeout 60 "$program" -platform offscreen -style nosuch 2>&1)
status=$?
if [ "$status" -ne 134 ]; then
    fail "a fatal warning" "exit status $status, wanted 134 (the abort): $output"
elif ! grep -qF "invalid style override 'nosuch'" <<<"$output"; then
    fail "a fatal warning" "the warning that ended it is missing: $output"
else
    passes=$((passes + 1))
fi

echo "$passes passed, $failures failed"
exit "$failures"

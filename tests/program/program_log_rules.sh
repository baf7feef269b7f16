#!/usr/bin/env bash
# Qt's AT-SPI bridge (category qt.accessibility.atspi) is quiet unless the user asks: with Qt 6.8 it warns
# about every kind of event a screen reader subscribes to that it does not handle, a screenful under Orca. A
# user's own rules (QT_LOGGING_RULES, QT_LOGGING_CONF) still turn it on. Here a kind of event no Qt knows is
# subscribed to through the accessibility registry, as a screen reader subscribes; a call the program answers
# afterwards shows that it has read the subscription.
set -u
if [ -z "${HALVRIN_SESSION:-}" ]; then
    program="$1"
    # shellcheck source=tests/support/expect.sh
    source "$(dirname "$0")/../support/expect.sh"
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    printf '[Rules]\nqt.accessibility.atspi=true\n' >"$scratch/qtlogging.ini"
    # what | "quiet" or "heard" | the user's setting
    cases=(
        "by default|quiet|"
        "QT_LOGGING_RULES turns it on|heard|QT_LOGGING_RULES=qt.accessibility.atspi=true"
        "QT_LOGGING_CONF turns it on|heard|QT_LOGGING_CONF=$scratch/qtlogging.ini"
    )
    for entry in "${cases[@]}"; do
        IFS='|' read -r what wanted setting <<<"$entry"
        # shellcheck disable=SC2086  # no setting is no word
        output=$(env -u QT_LOGGING_RULES -u QT_LOGGING_CONF $setting "$(dirname "$0")/../support/session.sh" \
            --a11y --program-log --program "$program" "$0" "$wanted" 2>&1)
        if [ $? -eq 0 ]; then passes=$((passes + 1)); else fail "$what" "$output"; fi
    done
    echo "$passes passed, $failures failed"
    exit "$failures"
fi

wanted="$1"
bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
# The program's name on the accessibility bus, once it has registered there.
name=""
for _ in $(seq 400); do
    name=$(dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
        org.a11y.atspi.Accessible.GetChildren 2>/dev/null | sed -n 's/^ *string "\(:[0-9.]*\)"$/\1/p' | head -n 1)
    [ -n "$name" ] && break
    sleep 0.05
done
[ -n "$name" ] || { echo "FAIL: the program never registered on the accessibility bus"; exit 1; }
# Answered by the program's one thread: what the bus delivered to it before this call has been handled.
answered() {
    dbus-send --bus="$bus" --print-reply --dest="$name" /org/a11y/atspi/accessible/root \
        org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:Name >/dev/null
}
answered || { echo "FAIL: the program does not answer on the accessibility bus"; exit 1; }
# The registry tells every application of the subscription before it answers this call.
dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
    org.a11y.atspi.Registry.RegisterEvent string:"object:halvrin-unknown-event" >/dev/null
answered
line=$(grep -i "subscription string not handled" "$HALVRIN_PROGRAM_LOG")
if [ "$wanted" = quiet ] && [ -n "$line" ]; then
    echo "FAIL: Qt's AT-SPI bridge spoke although no rule of the user's asked for it: $line"
    exit 1
elif [ "$wanted" = heard ] && ! grep -qi 'subscription string not handled: "Object:HalvrinUnknownEvent:"' \
    "$HALVRIN_PROGRAM_LOG"; then
    echo "FAIL: the user's rule did not turn on Qt's AT-SPI bridge messages"
    exit 1
fi
exit 0

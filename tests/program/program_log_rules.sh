#!/usr/bin/env bash
# Qt's AT-SPI bridge (category qt.accessibility.atspi) is quiet unless the user asks: with Qt 6.8 it warns
# about every kind of event a screen reader subscribes to that it does not handle, a screenful under Orca. A
# user's own rules (QT_LOGGING_RULES, QT_LOGGING_CONF) still turn it on. Here a kind of event no Qt knows is
# subscribed to through the accessibility registry, as a screen reader subscribes.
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
        if output=$(env -u QT_LOGGING_RULES -u QT_LOGGING_CONF $setting "$(dirname "$0")/../support/session.sh" \
            --a11y --program-log --program "$program" "$0" "$wanted" 2>&1); then
            passes=$((passes + 1))
        else
            fail "$what" "$output"
        fi
    done
    echo "$passes passed, $failures failed"
    exit "$failures"
fi

# A client that stays, as a screen reader does. First it hears of a focus change, which the program only
# tells a subscriber once its bridge is running and following subscriptions. Then it subscribes to the
# unknown kind of event, and to changes of value, and moves the slider until it hears of one: the program
# reads subscriptions in the order they are made, so by then it has read the unknown one too, and said
# whatever it says about it.
/usr/bin/python3 - "$1" <<'PROBE'
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

wanted = sys.argv[1]
pid = int(os.environ["HALVRIN_PID"])
heard = []


def from_program(event):
    try:
        if event.source.get_process_id() == pid:
            heard.append(event.type)
    except GLib.Error:
        pass


def until_heard(kind, key):
    deadline = time.time() + 60
    while time.time() < deadline:
        subprocess.run(["xdotool", "key", key], check=True)
        pause = time.time() + 1
        while time.time() < pause:
            while context.pending():
                context.iteration(False)
            if any(event.startswith(kind) for event in heard):
                return
            time.sleep(0.02)
    print("FAIL: the program never told of a %s event" % kind)
    sys.exit(1)


context = GLib.MainContext.default()
pyatspi.Registry.registerEventListener(from_program, "object:state-changed:focused")
until_heard("object:state-changed:focused", "Tab")  # the focus moves to the width slider
pyatspi.Registry.registerEventListener(lambda event: None, "object:halvrin-unknown-event")
pyatspi.Registry.registerEventListener(from_program, "object:property-change:accessible-value")
until_heard("object:property-change:accessible-value", "Right")
with open(os.environ["HALVRIN_PROGRAM_LOG"], encoding="utf-8", errors="replace") as log:
    lines = [line for line in log if "subscription string not handled" in line.lower()]
if wanted == "quiet" and lines:
    print("FAIL: Qt's AT-SPI bridge spoke although no rule of the user's asked for it: %s" % lines[0].strip())
    sys.exit(1)
if wanted == "heard" and not any('"Object:HalvrinUnknownEvent:"' in line for line in lines):
    print("FAIL: the user's rule did not turn on Qt's AT-SPI bridge messages")
    sys.exit(1)
PROBE

# shellcheck shell=bash disable=SC2154  # $spoken is the sourcing script's
# What the Orca test checks against: $spoken, a file Orca's speech is appended to as it speaks, one line per
# utterance. Sourced by tests/program/orca_test.sh (and tests/program/orca_heard_test.sh, which checks these
# functions on speech written by hand). Counts failures in $failed.
#
# Orca may say several things in one instant (its greeting and the focused control together), and a check
# may find its line with more said after it. Each check takes what was said up to and including its own line
# and leaves the rest to the checks that follow; $taken counts the lines taken.
failed=0
taken=0
# How long a check waits for its line, in seconds. Only a failing check waits this long, so it is generous:
# a first start of Orca on a loaded machine takes many seconds.
patience="${patience:-60}"

# The number of the first line after those taken that matches grep's arguments (-F TEXT or -E PATTERN), or
# nothing.
first_after() {
    grep -n "$@" "$spoken" | cut -d: -f1 | awk -v taken="$taken" '$1 > taken { print; exit }'
}

# What was said since the last check, each line led by $1; with $2, only that many lines.
said_since() {
    tail -n "+$((taken + 1))" "$spoken" | head -n "${2:--0}" | sed "s/^/    $1/"
}

# heard [-E] TEXT WHAT: waits until a line said since the last check contains TEXT (with -E, matches the
# extended regular expression TEXT), then takes what was said up to that line.
heard() {
    local mode=-F
    if [ "$1" = -E ]; then mode=-E; shift; fi
    local wanted="$1" what="$2" line deadline=$((SECONDS + patience))
    while :; do
        line=$(first_after "$mode" -- "$wanted")
        [ -n "$line" ] || [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    if [ -z "$line" ]; then
        echo "FAIL: $what: never heard \"$wanted\"; Orca said since the last check:"
        said_since ""
        failed=$((failed + 1))
        return 1
    fi
    echo "ok: $what"
    said_since "Orca: " "$((line - taken))"
    taken=$line
}

# heard_in_order VALUE TEXT WHAT, for a slider: its own new value (VALUE, a line of its own) must be said
# before the announcement (a line containing TEXT) that adds the result to it; said the other way round, the
# value cuts into or follows the result. Takes what was said up to the announcement.
heard_in_order() {
    local value="$1" wanted="$2" what="$3" value_line wanted_line deadline=$((SECONDS + patience))
    while :; do
        value_line=$(first_after -E -- "^${value}[ .]*\$")
        wanted_line=$(first_after -F -- "$wanted")
        [ -n "$value_line" ] && [ -n "$wanted_line" ] || [ "$SECONDS" -ge "$deadline" ] && break
        sleep 0.1
    done
    # Once both are there, their first lines are known: nothing said later can change their order.
    if [ -z "$value_line" ] || [ -z "$wanted_line" ] || [ "$value_line" -gt "$wanted_line" ]; then
        echo "FAIL: $what: never heard \"$value\" and then \"$wanted\"; Orca said since the last check:"
        said_since ""
        failed=$((failed + 1))
        return 1
    fi
    echo "ok: $what"
    said_since "Orca: " "$((wanted_line - taken))"
    taken=$wanted_line
}

# not_again TEXT WHAT: TEXT, heard once, is not said again within $quiet_seconds (default 2) of the check: an
# announcement made once the value settles, and never twice. Takes nothing.
not_again() {
    local wanted="$1" what="$2"
    sleep "${quiet_seconds:-2}"
    if [ -n "$(first_after -F -- "$wanted")" ]; then
        echo "FAIL: $what: heard again:"
        said_since ""
        failed=$((failed + 1))
        return 1
    fi
    echo "ok: $what"
}

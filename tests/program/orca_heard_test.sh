#!/usr/bin/env bash
# The Orca test's checks (tests/program/orca_heard.sh) on speech written here by hand, as Orca writes it: several
# lines in one instant, a line that comes while a check waits, lines in the wrong order. Each check must take
# what was said up to its own line and leave what came after it to the next check.
set -u
# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect_checks WHAT "LINE|LINE..." CHECK... : with the lines said at once, runs each check ("heard~TEXT",
# "matching~PATTERN", "once~TEXT" or "in_order~VALUE~TEXT", or with a leading "!" one that must fail) in turn.
expect_checks() {
    local what="$1" lines="$2"
    shift 2
    tr '|' '\n' <<<"$lines" >"$work/spoken.txt"
    local outcome
    outcome=$(
        # shellcheck disable=SC2034  # read by orca_heard.sh
        spoken="$work/spoken.txt" patience=0 quiet_seconds=0
        # shellcheck source=tests/program/orca_heard.sh
        source "$here/orca_heard.sh"
        for check in "$@"; do
            must_fail=""
            [ "${check:0:1}" = "!" ] && must_fail=1 && check="${check:1}"
            IFS='~' read -r kind first second <<<"$check"
            # shellcheck disable=SC2154  # counted by orca_heard.sh
            before=$failed
            if [ "$kind" = heard ]; then
                heard "$first" "$first" >/dev/null
            elif [ "$kind" = matching ]; then
                heard -E "$first" "$first" >/dev/null
            elif [ "$kind" = once ]; then
                not_again "$first" "$first" >/dev/null
            else
                heard_in_order "$first" "$second" "$first" >/dev/null
            fi
            if [ -n "$must_fail" ] && [ "$failed" -eq "$before" ]; then echo "\"$check\" passed, and should not have"; fi
            if [ -z "$must_fail" ] && [ "$failed" -ne "$before" ]; then echo "\"$check\" failed"; fi
        done
    )
    if [ -n "$outcome" ]; then fail "$what" "$outcome"; else passes=$((passes + 1)); fi
}

greeting="Screen reader on.|Halvrin 1.0 frame.|Copper thickness editable combo box.|1 ounce = 35um."
expect_checks "the greeting and the focused box said in one instant" "$greeting" \
    "heard~Screen reader on" "heard~Copper thickness"
expect_checks "a line taken by a check counts for no later one" "$greeting" \
    "heard~Copper thickness" "!heard~Screen reader on" "!heard~Copper thickness"
expect_checks "what a check finds past its line is left to the next" "$greeting|2 ounce = 70um|notification 2 ounce" \
    "heard~Copper thickness" "heard~notification 2 ounce"
steps="tab|Trace width 20 mil slider 20.|21|notification 21 mil, 0.53 millimetres|page down|19|notification 19 mil"
expect_checks "two slider steps said before the first is checked" "$steps" \
    "heard~Trace width 20 mil" "in_order~21~21 mil, 0.53" "in_order~19~19 mil"
expect_checks "a value said after its announcement" "notification 21 mil, 0.53 millimetres|21" \
    "!in_order~21~21 mil, 0.53"
expect_checks "a value taken by the step before counts for no later one" "21|notification 21 mil|notification 21 mil" \
    "in_order~21~21 mil" "!in_order~21~21 mil"
expect_checks "a value needs a line of its own" "notification 21 mil, 0.53 millimetres" "!in_order~21~21 mil"
expect_checks "an announcement said once" "21|notification 21 mil|22" "heard~notification 21 mil" "once~notification 21 mil"
expect_checks "an announcement said twice" "21|notification 21 mil|notification 21 mil" \
    "heard~notification 21 mil" "!once~notification 21 mil"
expect_checks "a pattern, for words one Orca writes apart and another together" "leaving form.|status bar" \
    "matching~status ?bar" "!matching~^form"

# A check waits for its line, however late it comes within its patience.
: >"$work/spoken.txt"
(sleep 0.5; echo "Screen reader on." >>"$work/spoken.txt") &
writer=$!
# shellcheck disable=SC2034  # read by orca_heard.sh
if (spoken="$work/spoken.txt" patience=30 && source "$here/orca_heard.sh" && heard "Screen reader on" "late" >/dev/null &&
    [ "$failed" -eq 0 ]); then
    passes=$((passes + 1))
else
    fail "a line said while the check waits" "not heard"
fi
wait "$writer"

echo "$passes passed, $failures failed"
exit "$failures"

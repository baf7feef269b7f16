# shellcheck shell=bash
# Sourced by the program tests: counts what passed and failed, and judges a start that must fail politely.
passes=0
failures=0

fail() {
    echo "FAIL ($1): $2"
    failures=$((failures + 1))
}

# expect_one_line WHAT EXPECTED STATUS OUTPUT: the program exited with status 1 after exactly one line,
# which holds EXPECTED.
expect_one_line() {
    local what="$1" expected="$2" status="$3" output="$4"
    [ "$status" -eq 1 ] || fail "$what" "exit status $status, wanted 1"
    if [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] || ! grep -qF "$expected" <<<"$output"; then
        fail "$what" "wanted one line with: $expected"$'\n'"got: $output"
    else
        passes=$((passes + 1))
    fi
}

# Sourced by the check scripts: `check WHAT COMMAND...` runs one check, counts it in $passed or $failed
# and names a failure; the caller prints "$passed passed, $failed failed".
passed=0
failed=0
check() {
    local what="$1"
    shift
    if "$@"; then passed=$((passed + 1)); else echo "FAIL: $what"; failed=$((failed + 1)); fi
}

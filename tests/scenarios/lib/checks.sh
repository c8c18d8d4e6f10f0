# Sourced by the scenario scripts that run the executable several times: a scratch folder that
# goes at exit, and counted checks that close with the "N passed, N failed" line.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
checks=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
    local what="$1"
    shift
    checks=$((checks + 1))
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
finish() {  # the closing line, and the script's exit status
    echo "$((checks - failures)) passed, $failures failed"
    [ "$failures" -eq 0 ]
}

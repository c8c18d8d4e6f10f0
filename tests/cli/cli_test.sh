#!/usr/bin/env bash
# The executable as a user meets it: exit codes of good and bad command lines and scripts, a
# scripted tap that shows in a snapshot, and the save it leaves behind.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
checks=0

expect() {  # expect CODE DESCRIPTION -- ARGS...
    local want="$1" what="$2"
    checks=$((checks + 1))
    shift 3
    "$game" "$@" >"$work/out" 2>&1
    local got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: $what: exit $got, expected $want"
        sed 's/^/    /' "$work/out" | tail -5
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

expect 0 "--version" -- --version
expect 2 "an unknown option" -- --frobnicate
expect 2 "a bad value" -- --headless --frames lots
expect 2 "a bad window size" -- --window 12
expect 2 "a --clock that is not an ISO 8601 time with its zone" -- --headless --frames 1 --clock 2026-12-25T02:21:04
expect 0 "a short headless run" -- --headless --seconds 2 --data-dir "$work/data"

echo '[{"wait": 0.1}, {"tap": "no-such-control"}]' >"$work/unknown.json"
expect 2 "a script naming an unknown control" -- --headless --scene Demo --script "$work/unknown.json" --data-dir "$work/data"
echo '[{"wait": "soon"}]' >"$work/malformed.json"
echo '[{"wait": 0.1}, {"key": "Kaypad 1"}]' >"$work/badkey.json"
expect 2 "a script pressing a key with no such name" -- --headless --script "$work/badkey.json" --data-dir "$work/data"
expect 2 "a malformed script" -- --headless --script "$work/malformed.json" --data-dir "$work/data"

cat >"$work/demo.json" <<JSON
[{"wait": 0.2}, {"tap": "demo"}, {"wait": 0.1}, {"snapshot": "$work/snap.json"}]
JSON
expect 0 "a scripted tap on the demo button" -- --headless --scene Demo --script "$work/demo.json" --data-dir "$work/data"
checks=$((checks + 3))
if ! grep -q '"demoClicks": 1' "$work/snap.json" 2>/dev/null; then
    echo "FAIL: the snapshot does not show the click"
    failures=$((failures + 1))
fi

if ! grep -q 'First launch initialized.' "$work/data/vornaxis.log"; then
    echo "FAIL: the first run's log lacks the first-launch line"
    failures=$((failures + 1))
fi
if [ "$(grep -c 'First launch initialized.' "$work/data/vornaxis.log")" -ne 1 ]; then
    echo "FAIL: the first-launch line is logged more than once over several runs"
    failures=$((failures + 1))
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

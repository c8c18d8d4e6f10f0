#!/usr/bin/env bash
# What the player owns survives a real quit and restart of the executable: each case fills a
# save, plays a short script through the game's own input, quits, starts again and reads the
# store and a snapshot.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
checks=0

fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
    local what="$1"
    shift
    checks=$((checks + 1))
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
# A data dir that has been through its first launch.
fresh_save() {
    rm -rf "$work/data"
    "$game" --headless --frames 2 --data-dir "$work/data" >/dev/null 2>&1
}
store() {  # store KEY KIND VALUE
    sqlite3 "$work/data/prefs.sqlite3" "insert or replace into prefs values('$1','$2',$3)"
}
stored() {  # stored KEY → its value
    sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key = '$1'"
}
play() {  # play SCRIPT-JSON [more options]: runs the script headless; non-zero exit is a failure
    local script="$1"
    shift
    echo "$script" >"$work/script.json"
    if ! "$game" --headless --script "$work/script.json" --data-dir "$work/data" "$@" \
        >"$work/out" 2>&1; then
        fail "the run exited with $?: $(tail -2 "$work/out")"
        return 1
    fi
}
snap() {  # snap KEY → the value of a key of the last snapshot's game object
    python3 -c "import json,sys; print(json.load(open('$work/snap.json'))['game'].get('$1'))"
}
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

# Running income boosts: the stored timers are read before the first scene change stores them.
fresh_save
store DoubleIncomeSecondsLeft int 1000
store VoyagerIncomeSecondsLeft int 500
play '[{"wait": 1}, {"snapshot": "'"$work"'/snap.json"}]'
check "a double-income boost keeps running after a restart" between "$(snap doubleIncomeSecondsLeft)" 990 1000
check "a voyager boost keeps running after a restart" between "$(snap voyagerIncomeSecondsLeft)" 490 500
check "the boosts are stored again at quit, less the time played" \
    between "$(stored DoubleIncomeSecondsLeft)" 990 999
check "the voyager boost is stored again at quit" between "$(stored VoyagerIncomeSecondsLeft)" 490 499

# A pod paid for is kept even when the game quits during its one-second build.
fresh_save
store CoinCount float 100
play '[{"wait": 1}, {"tap": "pod"}, {"wait": 0.3}]'
check "quitting during a pod's build keeps the pod" [ "$(stored SolarSystem993PodCount)" = 6 ]
check "and the coins it cost are spent once" between "$(stored CoinCount)" 39.5 40.5

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

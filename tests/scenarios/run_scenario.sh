#!/usr/bin/env bash
# Plays one scenario of the real game through the executable, headless, in a data dir of its own.
# Usage: run_scenario.sh GAME SCENARIO.json
#
# SCENARIO.json is an automation script (see the README); its relative snapshot and screenshot
# paths land in the scenario's temporary folder. Beside it, all optional:
#   NAME.args       more command-line options for the game, whitespace-separated
#   NAME.save.sql   SQL run on the save (table prefs(key, kind, value)) after a first short launch
#                   has made it; @STAMP-<seconds>@ stands for the save's time stamp that many
#                   seconds before now, written the way the game writes it
#   NAME.check.sql  run on the save after the game has quit; each statement must print 1
# The scenario fails when the game exits non-zero (3: an "until" timed out, 2: a bad script) or a
# check does not print 1.
set -u
game="$(realpath "$1")"
scenario="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
base="${scenario%.json}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
prefs="$data/prefs.sqlite3"

# The time stamp the game stores at quit: the en-US short date and time of this machine's zone,
# with a narrow no-break space before AM/PM.
stamp_ago() {
    date -d "@$(($(date +%s) - $1))" "+%-m/%-d/%y, %-I:%M:%S"$'\u202f'"%p"
}

if [ -f "$base.save.sql" ]; then
    "$game" --headless --frames 2 --data-dir "$data" >"$work/first.out" 2>&1 || {
        echo "FAIL: the first launch that makes the save exited with $?"
        tail -5 "$work/first.out"
        exit 1
    }
    sql="$(cat "$base.save.sql")"
    while [[ "$sql" =~ @STAMP-([0-9]+)@ ]]; do
        sql="${sql//${BASH_REMATCH[0]}/$(stamp_ago "${BASH_REMATCH[1]}")}"
    done
    sqlite3 -bail "$prefs" <<<"$sql" || { echo "FAIL: $base.save.sql did not apply"; exit 1; }
fi

args=()
[ -f "$base.args" ] && read -r -a args < <(tr '\n' ' ' <"$base.args")
(cd "$work" && "$game" --headless --data-dir "$data" --script "$scenario" "${args[@]}") \
    >"$work/out" 2>&1
code=$?
if [ "$code" -ne 0 ]; then
    echo "FAIL: the game exited with $code"
    grep -iE "error|timed out|refused" "$work/out" | tail -5
    tail -5 "$work/out"
    exit 1
fi

if [ -f "$base.check.sql" ]; then
    failed=0
    while IFS= read -r line; do
        [[ -z "${line// /}" || "$line" == --* ]] && continue
        result="$(sqlite3 "$prefs" "$line" 2>&1)"
        if [ "$result" != "1" ]; then
            echo "FAIL: $line → ${result:-nothing}"
            failed=1
        fi
    done <"$base.check.sql"
    [ "$failed" -eq 0 ] || exit 1
fi
echo "ok: $(basename "$base")"

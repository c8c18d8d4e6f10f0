#!/usr/bin/env bash
# Exact replays through the executable: a recorded scripted round replays to the same final
# snapshot, also on another day of the machine's clock; a replay with another frame time, a file
# that is not a recording (garbage, cut short, newer, a save that does not load) is refused with
# one line and exit 2; a replay that ends differently names the field and exits 4; the player's
# own save is never touched; a run keeps its last three rounds in <data dir>/replays/.
set -u
game="$1"
source "$(dirname "$0")/lib/checks.sh"


# expect CODE DESCRIPTION -- ARGS...: the exit code, and for a refusal exactly one line.
expect() {
    local want="$1" what="$2"
    shift 3
    timeout 120 "$game" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" -ne "$want" ]; then
        fail "$what: exit $got, expected $want"
        tail -3 "$work/err"
    elif [ "$want" -eq 2 ] && [ "$(grep -c '^vornaxis: ' "$work/err")" -ne 1 ]; then
        fail "$what: expected one line, got: $(cat "$work/err")"
    else
        echo "ok: $what"
    fi
}

cat >"$work/round.json" <<'JSON'
[{"wait": 1}, {"tap": "astronaut"}, {"wait": 0.5}, {"tap": "main"},
 {"until": {"flightState": "Flying"}, "timeout": 10}, {"wait": 0.7}, {"tap": "main"},
 {"wait": 0.9}, {"tap": "main"}, {"wait": 4}, {"key": "Escape"}, {"wait": 0.5}]
JSON
# A returning player's save (past the tutorial), so the script's taps reach the shop.
"$(dirname "$0")/../../scripts/skip-tutorial" "$work/player"
expect 0 "a scripted round is recorded" -- --headless --data-dir "$work/player" \
    --script "$work/round.json" --record "$work/round.vxreplay"
sum_before=$(sha256sum "$work/player/prefs.sqlite3" | cut -d' ' -f1)
ls "$work/player" >"$work/files_before"

expect 0 "it replays to the same snapshot" -- --replay "$work/round.vxreplay" --data-dir "$work/player"
grep -q "matches the recording" "$work/out" || fail "no line saying the replay matched"
expect 0 "also with the machine's clock years later" -- --replay "$work/round.vxreplay" \
    --clock 2031-06-01T12:00:00Z
[ "$(sha256sum "$work/player/prefs.sqlite3" | cut -d' ' -f1)" = "$sum_before" ] ||
    fail "a replay changed the player's save"
ls "$work/player" | cmp -s - "$work/files_before" || fail "a replay left files in the player's data dir"

expect 2 "a replay with another frame time is refused" -- --replay "$work/round.vxreplay" --frame-time 0.02

# Damaged and foreign files, made from the good one.
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
text = open(f"{work}/round.vxreplay").read()
j = json.loads(text)
open(f"{work}/garbage.vxreplay", "w").write("\x00\x17 not a recording at all")
open(f"{work}/truncated.vxreplay", "w").write(text[: len(text) // 2])
newer = dict(j, format=j["format"] + 1)
json.dump(newer, open(f"{work}/newer.vxreplay", "w"))
badsave = dict(j, save=j["save"] + [["CoinCount", "float", "lots"]])
json.dump(badsave, open(f"{work}/badsave.vxreplay", "w"))
badevent = dict(j, events=j["events"] + [[1, 99]])
json.dump(badevent, open(f"{work}/badevent.vxreplay", "w"))
changed = json.loads(text)
changed["final"]["coins"] = changed["final"]["coins"] + 7
json.dump(changed, open(f"{work}/changed.vxreplay", "w"))
PY
for bad in garbage truncated newer badsave badevent; do
    expect 2 "a $bad file is refused" -- --replay "$work/$bad.vxreplay"
done
expect 4 "a run that ends differently exits 4" -- --replay "$work/changed.vxreplay"
grep -q "game.coins" "$work/err" || fail "the difference does not name game.coins: $(cat "$work/err")"

# A run keeps its last three rounds; the newest replays to its round's end.
expect 0 "an autoplayed run of four rounds" -- --headless --data-dir "$work/auto" --autoplay 0.9 \
    --rounds 4 --true-random-seed 3
kept=$(ls "$work/auto/replays" | wc -l)
[ "$kept" -eq 3 ] || fail "expected the last three rounds kept, found $kept: $(ls "$work/auto/replays")"
newest=$(ls "$work/auto/replays" | sort | tail -1)
case "$newest" in *round-0004.vxreplay) ;; *) fail "the newest kept round is $newest" ;; esac
expect 0 "the last round's recording replays" -- --replay "$work/auto/replays/$newest"

echo "$failures failed"
[ "$failures" -eq 0 ]

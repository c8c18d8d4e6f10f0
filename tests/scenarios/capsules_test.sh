#!/usr/bin/env bash
# Capsules through the executable: a capsule picked in the panel is on the rocket after a
# restart; a saved capsule outside the catalogue, or not found, starts with the first capsule
# (logged) and leaves the rest of the save alone.
set -u
game="$(realpath "$1")"
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/lib/checks.sh"

play() {  # play SCRIPT-JSON
    printf '%s' "$1" >"$work/script.json"
    (cd "$work" && "$game" --headless --data-dir "$work/data" --script "$work/script.json") \
        >"$work/out" 2>&1 || { tail -3 "$work/out"; return 1; }
}
store() {  # store KEY KIND VALUE
    sqlite3 "$work/data/prefs.sqlite3" "insert or replace into prefs values('$1','$2',$3)"
}
stored() { sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key = '$1'"; }
snap() {  # snap FILE EXPR over g (the snapshot's game object)
    python3 -c "import json,sys; g=json.load(open('$work/$1'))['game']; sys.exit(0 if ($2) else 1)"
}
new_save() {  # a returning player's save with capsule 4 found
    rm -rf "$work/data"
    "$here/scripts/skip-tutorial" "$work/data"
    store CapsuleFound-4 int 1
    store CoinCount float 1234
}

new_save
check "the capsule panel opens and a tap picks capsule 4" play '[
  {"wait": 1}, {"tap": "capsules"}, {"until": {"capsules": {"panelShown": true}}, "timeout": 2},
  {"wait": 0.6}, {"tap": "capsule-4"}, {"wait": 0.2}, {"snapshot": "c1.json"},
  {"tap": "capsules-close"}, {"until": {"capsules": {"panelShown": false}}, "timeout": 2}]'
check "the panel lists the exclusive, the first, capsule 4 and three locked places" snap c1.json \
    '[b["index"] for b in g["capsules"]["buttons"]] == [2, 0, 4, None, None, None] and g["capsules"]["counterText"] == "2/9"'
check "capsule 4 is current and marked" snap c1.json \
    'g["capsules"]["current"] == 4 and [b["index"] for b in g["capsules"]["buttons"] if b["selected"]] == [4]'
check "the pick is stored" test "$(stored CapsuleIndex)" = 4
check "after a restart capsule 4 is on the rocket" play '[{"wait": 1}, {"snapshot": "c2.json"}]'
check "capsule 4 current after the restart" snap c2.json 'g["capsules"]["current"] == 4'

for bad in 42 -1 6; do
    new_save
    store CapsuleIndex int "$bad"
    check "saved capsule $bad starts" play '[{"wait": 1}, {"snapshot": "b.json"}]'
    check "saved capsule $bad flies the first capsule" snap b.json 'g["capsules"]["current"] == 0'
    check "saved capsule $bad is logged" grep -q "Saved capsule $bad" "$work/out"
    check "saved capsule $bad loses nothing else" \
        test "$(stored CapsuleFound-4):$(stored CoinCount)" = "1:1234.0"
done

finish

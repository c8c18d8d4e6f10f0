#!/usr/bin/env bash
# Achievements, leaderboards, sharing and the cheats as a player and a developer meet them through
# the executable: the cheat keys do nothing without --cheats and their job with it; unlocks and
# best values survive a quit and a kill; a damaged achievements table is moved aside with the
# preferences kept; a share that cannot be made is one line and the game plays on.
set -u
game="$1"
source "$(dirname "$0")/lib/checks.sh"

skip_tutorial="$(cd "$(dirname "$0")/../../scripts" && pwd)/skip-tutorial"
fresh_save() {  # fresh_save DIR: a save past its first launch and the tutorial
    rm -rf "$1"
    "$game" --headless --frames 2 --data-dir "$1" >/dev/null 2>&1
    "$skip_tutorial" "$1"
}
sql() {  # sql DIR QUERY
    sqlite3 "$1/prefs.sqlite3" "$2"
}
play() {  # play DIR SCRIPT-JSON [more options]
    local dir="$1" script="$2"
    shift 2
    echo "$script" >"$work/script.json"
    if ! "$game" --script "$work/script.json" --data-dir "$dir" "$@" >"$work/out" 2>&1; then
        fail "the run exited with $?: $(tail -2 "$work/out")"
        return 1
    fi
}
snap() {  # snap PYTHON-EXPRESSION-ON-g → printed
    python3 -c "import json; g = json.load(open('$work/snap.json'))['game']; print($1)"
}
dump() {  # the preferences that a run of the same length writes alike
    sql "$1" "select key, kind, value from prefs where key != 'SuspendTimeStamp' order by key"
}

keys='{"key": "T", "seconds": 0.5}, {"key": "R"}, {"key": "D"}, {"key": "C"}, {"key": "Right"},
      {"key": "Left"}, {"key": "Keypad 0"}, {"key": "Keypad 1"}, {"key": "Keypad 2"},
      {"key": "Keypad 3"}, {"key": "Keypad 4"}, {"key": "Keypad 5"}, {"key": "Keypad 6"},
      {"key": "Keypad 7"}, {"key": "G"}, {"key": "P"}, {"wait": 0.5}'
waits='{"wait": 0.5}, {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1},
       {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1},
       {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.1}, {"wait": 0.5}'

# Without --cheats every key of the cheat table leaves the save as a run without keys leaves it.
fresh_save "$work/base"
cp -r "$work/base" "$work/keys"
play "$work/base" "[{\"wait\": 1}, $waits]" --headless
play "$work/keys" "[{\"wait\": 1}, $keys, {\"snapshot\": \"$work/snap.json\"}]" --headless
check "without --cheats no cheat key changes the save" diff <(dump "$work/base") <(dump "$work/keys")
check "without --cheats there are no cheats" test "$(snap 'g["cheats"], g["boostCheatOn"]')" = "False False"

# With --cheats: keypad coins, the boost switch, max out, and D wiping the save.
fresh_save "$work/cheats"
play "$work/cheats" "[{\"wait\": 1}, {\"key\": \"Keypad 1\"}, {\"key\": \"C\"}, {\"wait\": 0.2},
                      {\"snapshot\": \"$work/snap.json\"}, {\"tap\": \"cheats-max-out\"}, {\"wait\": 1}]" \
    --headless --cheats
check "keypad 1 adds 12345 coins" test "$(snap 'g["coins"]')" = "12345.0"
check "C switches the boost cheat on" test "$(snap 'g["cheats"], g["boostCheatOn"]')" = "True True"
check "max out gives every solar system 1000 people" \
    test "$(sql "$work/cheats" "select count(*) from prefs where key like 'SolarSystem%Population' and value = 1000")" -ge 51
play "$work/cheats" '[{"wait": 1}, {"key": "D"}, {"wait": 1}]' --headless --cheats
check "D wipes the save and starts from the first launch" \
    test "$(grep -c 'First launch initialized.' "$work/cheats/vornaxis.log")" -eq 2

# With --cheats, the rest of the keys and the panel's buttons.
fresh_save "$work/tools"
play "$work/tools" "[{\"wait\": 1}, {\"key\": \"T\", \"seconds\": 0.5}, {\"snapshot\": \"$work/t0.json\"},
                     {\"key\": \"Right\"}, {\"wait\": 1}, {\"snapshot\": \"$work/t1.json\"},
                     {\"key\": \"Left\"}, {\"wait\": 1}, {\"snapshot\": \"$work/t2.json\"},
                     {\"tap\": \"cheats-add-coins\"}, {\"tap\": \"cheats-unlock-capsules\"}, {\"wait\": 1},
                     {\"tap\": \"cheats-unlock-all\"}, {\"wait\": 1}, {\"snapshot\": \"$work/snap.json\"}]" \
    --headless --cheats
tsnap() { python3 -c "import json; g = json.load(open('$work/$1'))['game']; print($2)"; }
# 1 s, then 0.5 s at 20 times: some 11 s of game time.
check "holding T runs 20 times faster and releasing it puts time back" \
    test "$(python3 -c "import json; s = json.load(open('$work/t0.json')); print(8 < s['time'] < 13, s['game']['timeScale'])")" = "True 1.0"
check "the right arrow steps from home to system 1, the left one back" \
    test "$(tsnap t1.json 'g["currentSolarSystem"]')/$(tsnap t2.json 'g["currentSolarSystem"]')" = "1/993"
check "the panel adds 9999999 coins" test "$(snap 'g["coins"] >= 9999999')" = "True"
check "the panel unlocks every capsule" \
    test "$(sql "$work/tools" "select count(*) from prefs where key like 'CapsuleFound-%' and value = 1")" -ge 10
check "the panel discovers every solar system" test "$(snap 'g["discoveredSolarSystems"]')" = "50"
play "$work/tools" '[{"wait": 1}, {"tap": "cheats-reset"}, {"wait": 1}]' --headless --cheats
check "the panel's reset wipes the save" test "$(grep -c 'First launch initialized.' "$work/tools/vornaxis.log")" -eq 2

# Unlocks and best values survive a quit and a kill; the unlock time stays the first one.
fresh_save "$work/social"
sql "$work/social" "insert or replace into prefs values('SolarSystem993AstronautsInShip', 'int', 200)"
"$game" --headless --seconds 60 --data-dir "$work/social" >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 100); do
    grep -q 'Achievement unlocked: ANewStart' "$work/social/vornaxis.log" 2>/dev/null && break
    sleep 0.1
done
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
first="$(sql "$work/social" "select unlocked_at from social where id = 'ANewStart'")"
check "an unlock is in the save after a kill" test -n "$first"
play "$work/social" "[{\"wait\": 1}, {\"tap\": \"main\"}, {\"until\": {\"flightState\": \"Exploded\"}, \"timeout\": 20},
                      {\"wait\": 2}, {\"tap\": \"share\"}, {\"wait\": 0.2}, {\"snapshot\": \"$work/snap.json\"}]" --headless
check "met again, it is reported again and keeps its first time" \
    test "$(snap 'g["achievements"]["ANewStart"]["unlocked"], g["achievements"]["ANewStart"]["reports"]')/$(sql "$work/social" "select unlocked_at from social where id = 'ANewStart'")" \
    = "True 2/$first"
check "a share with no picture (nothing drawn) is one line and plays on" \
    test "$(grep -c 'Nothing to share yet' "$work/out")/$(snap 'g["lastShare"]')" = "1/None"
best="$(snap 'g["leaderboards"]["HighestAltitude"]')"
play "$work/social" "[{\"wait\": 0.5}, {\"snapshot\": \"$work/snap.json\"}]" --headless
check "the best score is kept across a restart" test "$(snap 'g["leaderboards"]["HighestAltitude"]')" = "$best"
check "the leaderboards hold the dead astronauts" test "$(snap 'g["leaderboards"]["DeadAstronauts"]')" = "200"

# A damaged achievements table is moved aside; the preferences and the game go on.
fresh_save "$work/damaged"
sql "$work/damaged" "drop table social; create table social (name text, points real); insert into social values ('x', 1.5);
                     insert or replace into prefs values('CoinCount', 'float', 777)"
play "$work/damaged" "[{\"wait\": 0.5}, {\"snapshot\": \"$work/snap.json\"}]" --headless
check "the damaged table is logged and moved aside" \
    test "$(grep -c 'was damaged' "$work/damaged/vornaxis.log")/$(sql "$work/damaged" "select count(*) from sqlite_schema where name like 'social_damaged_%'")" = "1/1"
check "the preferences are kept" test "$(snap 'g["coins"]')" = "777.0"

# Sharing a drawn game over writes a PNG; a screenshots folder that cannot be made is one line.
fresh_save "$work/share"
over="[{\"wait\": 1}, {\"tap\": \"main\"}, {\"until\": {\"flightState\": \"Exploded\"}, \"timeout\": 20}, {\"wait\": 2.5},
       {\"tap\": \"share\"}, {\"wait\": 0.3}, {\"snapshot\": \"$work/snap.json\"}]"
play "$work/share" "$over" --window 270x480
shared="$(snap 'g["lastShare"]')"
check "a share writes a PNG under screenshots/" \
    python3 -c "import sys; p = sys.argv[1]; sys.exit(not (p.startswith(sys.argv[2]) and p.endswith('.png') and open(p, 'rb').read(8) == b'\\x89PNG\\r\\n\\x1a\\n'))" \
    "$shared" "$work/share/screenshots/"
rm -rf "$work/share/screenshots"
echo "a file where the folder goes" >"$work/share/screenshots"
play "$work/share" "$over" --window 270x480
check "an unwritable screenshots folder is one line and plays on" \
    test "$(grep -c 'could not be shared' "$work/out")/$(snap 'g["lastShare"]')" = "1/None"

finish

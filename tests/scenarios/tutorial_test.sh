#!/usr/bin/env bash
# The tutorial as a new player meets it, through the executable: the welcome descent and the
# guided first launch on a fresh save, never again on the same save after a restart, also when the
# first was cut short by quitting during the freeze; the back key during the freeze.
set -u
game="$(realpath "$1")"
source "$(dirname "$0")/lib/checks.sh"

play() {  # play SCRIPT-JSON: plays it on the data dir; false when the game fails
    printf '%s' "$1" >"$work/script.json"
    (cd "$work" && "$game" --headless --data-dir "$work/data" --script "$work/script.json") \
        >"$work/out" 2>&1 || { tail -3 "$work/out"; return 1; }
}
# snap FILE EXPR: a Python expression over s (the snapshot), g (its game) and camera_y.
snap() {
    python3 - "$work/$1" "$2" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
g = s["game"]
camera_y = next(o["position"][1] for o in s["objects"] if o["name"] == "WorldCamera")
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
}

# A fresh save: the camera sinks from high above for about 7.5 s with input off, then the guided
# launch shows its banners and freezes until each tap, and the taps fire the boosts.
check "first launch plays the welcome and the guided launch" play '[
  {"wait": 0.3}, {"snapshot": "w0.json"},
  {"tap": "main"}, {"wait": 0.2}, {"snapshot": "w1.json"},
  {"wait": 4}, {"snapshot": "w2.json"},
  {"until": {"tutorial": {"welcomeShown": false}}, "timeout": 5}, {"snapshot": "w3.json"},
  {"tap": "main"},
  {"until": {"tutorial": {"banner": "等待，并尽可能晚地点击!"}}, "timeout": 2},
  {"until": {"tutorial": {"banner": "立即点击!", "fingerShown": true}}, "timeout": 5},
  {"until": {"timeScale": 0}, "timeout": 1}, {"wait": 1}, {"snapshot": "f1.json"},
  {"tap": "main"}, {"until": {"timeScale": 1}, "timeout": 1}, {"snapshot": "f1b.json"},
  {"until": {"tutorial": {"banner": "好，再来一次!", "fingerShown": false}}, "timeout": 3},
  {"until": {"tutorial": {"banner": "点击!", "fingerShown": true}}, "timeout": 5},
  {"until": {"timeScale": 0}, "timeout": 1}, {"snapshot": "f2.json"},
  {"tap": "main"}, {"until": {"timeScale": 1, "tutorial": {"banner": null}}, "timeout": 1},
  {"snapshot": "f2b.json"}]'
check "the welcome starts high above the rocket with input off" \
    snap w0.json 'g["tutorial"]["welcomeShown"] and camera_y > 400 and g["flightState"] == "WaitingForIgnition"'
check "a tap during the welcome does nothing" snap w1.json 'g["flightState"] == "WaitingForIgnition"'
check "halfway the camera is still on its way down" snap w2.json '50 < camera_y < 400'
check "after about 7.5 s the camera is at the rocket" \
    snap w3.json 'camera_y < 30 and abs(s["time"] - 7.5) < 1.0'
check "the first freeze holds the boost window" \
    snap f1.json 'g["timeScale"] == 0 and g["flightState"] == "Flying" and g["podsLeft"] == 5'
check "the first frozen tap fires a boost" snap f1b.json 'g["podsLeft"] == 4'
check "the second frozen tap fires a boost and ends the guide" \
    snap f2b.json 'g["podsLeft"] == 3 and g["tutorial"]["fingerShown"] is False'
check "the flags say both steps were shown" snap f2b.json \
    'g["tutorial"]["HasWelcomeTutorialBeenShown"] and g["tutorial"]["HasFirstTutorialBeenShown"]'

# The same save after a restart: no welcome, no guide, no freeze.
check "a second start shows none of it" play '[
  {"wait": 1}, {"snapshot": "r0.json"}, {"tap": "main"},
  {"until": {"flightState": "Flying"}, "timeout": 5}, {"wait": 1.5}, {"snapshot": "r1.json"}]'
check "no welcome on the second start" snap r0.json 'not g["tutorial"]["welcomeShown"] and camera_y < 30'
check "no banner and no freeze in the second flight" \
    snap r1.json 'g["tutorial"]["banner"] is None and g["timeScale"] == 1'

# Quitting during the freeze: the next start is not guided and runs at normal speed.
rm -rf "$work/data"
check "a first launch quit during the freeze" play '[
  {"until": {"tutorial": {"welcomeShown": true}}, "timeout": 2},
  {"until": {"tutorial": {"welcomeShown": false}}, "timeout": 10}, {"tap": "main"},
  {"until": {"timeScale": 0}, "timeout": 8}]'
check "after the interrupted guide the flight runs unguided" play '[
  {"wait": 1}, {"tap": "main"}, {"until": {"flightState": "Flying"}, "timeout": 5},
  {"wait": 1.5}, {"snapshot": "i1.json"}]'
check "time runs and no banner shows" snap i1.json 'g["timeScale"] == 1 and g["tutorial"]["banner"] is None'

# The back key during the freeze opens the pause page; continuing returns to the freeze, and
# the tap still fires the boost instead of the window running out.
rm -rf "$work/data"
check "back key during the freeze" play '[
  {"until": {"tutorial": {"welcomeShown": true}}, "timeout": 2},
  {"until": {"tutorial": {"welcomeShown": false}}, "timeout": 10}, {"tap": "main"},
  {"until": {"timeScale": 0}, "timeout": 8}, {"key": "Escape"}, {"wait": 0.3},
  {"tap": "continue"}, {"wait": 0.5}, {"snapshot": "b1.json"},
  {"tap": "main"}, {"until": {"timeScale": 1}, "timeout": 1}, {"wait": 0.5}, {"snapshot": "b2.json"}]'
check "after continuing the game is still frozen for the tap" \
    snap b1.json 'g["timeScale"] == 0 and g["flightState"] == "Flying"'
check "the tap after the pause fires the boost" \
    snap b2.json 'g["podsLeft"] == 4 and g["flightState"] != "Exploded"'

finish

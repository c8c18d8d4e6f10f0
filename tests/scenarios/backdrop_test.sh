#!/usr/bin/env bash
# The backdrop keeps moving in a window, in the first scene and in the scenes loaded after it (a
# restart after a game over, a trip to the galaxy and back): its asteroids circle and its far
# planets drift. Headless they rest, so this plays in an offscreen window.
set -u
game="$1"
source "$(dirname "$0")/lib/checks.sh"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

data="$work/data"
"$game" --headless --frames 2 --data-dir "$data" >/dev/null 2>&1
# Past the tutorial, with the 30 colonists of rank 2 that open the galaxy.
sqlite3 "$data/prefs.sqlite3" "insert or replace into prefs values
    ('HasWelcomeTutorialBeenShown', 'int', 1), ('HasFirstTutorialBeenShown', 'int', 1),
    ('HasLandedOnce', 'int', 1), ('HasAstronautTutorialBeenShown', 'int', 1),
    ('HasUpgradeShipTutorialBeenShown', 'int', 1), ('HasHabitantTutorialBeenShown', 'int', 1),
    ('HasPopulationTargetTutorialBeenShown', 'int', 1), ('SolarSystem993Population', 'int', 30)"

# Two snapshots 1.5 s apart in each solar-system scene the player reaches.
pair() { echo "{\"snapshot\": \"$work/$1-1.json\"}, {\"wait\": 1.5}, {\"snapshot\": \"$work/$1-2.json\"}"; }
cat >"$work/script.json" <<EOF
[
  {"wait": 1.5}, $(pair first),
  {"tap": "main"}, {"until": {"flightState": "Exploded"}, "timeout": 20}, {"wait": 2.5},
  {"tap": "restart"}, {"until": {"flightState": "WaitingForIgnition", "endCause": null}, "timeout": 10},
  {"wait": 1}, $(pair restarted),
  {"tap": "galaxy"}, {"until": {"scene": "Galaxy"}, "timeout": 10}, {"wait": 1},
  {"tap": "back"}, {"until": {"scene": "SolarSystem"}, "timeout": 10},
  {"wait": 1.5}, $(pair returned)
]
EOF
if ! "$game" --window 270x480 --data-dir "$data" --script "$work/script.json" >"$work/out" 2>&1; then
    fail "the windowed run exited with $?: $(tail -2 "$work/out")"
    finish
    exit
fi

# moved SCENE NAME → "moved/shown": how many shown objects of that name changed place between
# the scene's two snapshots (objects of one name are matched in snapshot order).
moved() {
    python3 - "$work/$1-1.json" "$work/$1-2.json" "$2" <<'EOF'
import json, sys
def shown(path):
    return [o for o in json.load(open(path))["objects"] if o["name"] == sys.argv[3]]
before, after = shown(sys.argv[1]), shown(sys.argv[2])
pairs = [(a, b) for a, b in zip(before, after) if a.get("active") and b.get("active")]
moved = sum(max(abs(x - y) for x, y in zip(a["position"], b["position"])) > 1e-4 for a, b in pairs)
print(f"{moved}/{len(pairs)}")
EOF
}
all_moved() {  # all_moved "m/n": every one of at least one shown object moved
    local m="${1%/*}" n="${1#*/}"
    [ "$n" -gt 0 ] && [ "$m" -eq "$n" ]
}

for scene in first restarted returned; do
    for name in Asteroid BGPlanet; do
        count="$(moved "$scene" "$name")"
        check "$scene scene: every $name moves ($count)" all_moved "$count"
    done
done
finish

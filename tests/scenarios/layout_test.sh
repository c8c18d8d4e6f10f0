#!/usr/bin/env bash
# A ten-pod flight as a player sees it on a 9:16 screen: snapshots every 0.6 s from the pad to the
# game over, and in none of them do the rocket, the boost ring, the rank label, the coin pop or
# the landing bonus cover the score, the best score, the new-record notice, the earnings or
# "tap to start".
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$game" --headless --frames 2 --data-dir "$work/data" >/dev/null 2>&1
sqlite3 "$work/data/prefs.sqlite3" "insert or replace into prefs values
    ('SolarSystem993PodCount', 'int', 10), ('BestScore', 'int', 14981),
    ('HasLandedOnce', 'int', 1), ('HasWelcomeTutorialBeenShown', 'int', 1),
    ('HasFirstTutorialBeenShown', 'int', 1), ('HasAstronautTutorialBeenShown', 'int', 1),
    ('HasUpgradeShipTutorialBeenShown', 'int', 1), ('HasHabitantTutorialBeenShown', 'int', 1),
    ('HasPopulationTargetTutorialBeenShown', 'int', 1)"
python3 - "$work" <<'PY'
import json, sys
w = sys.argv[1]
steps = [{"until": {"flightState": "WaitingForIgnition"}, "timeout": 5}, {"wait": 1.5},
         {"snapshot": f"{w}/s00.json"}, {"until": {"flightState": "Flying"}, "timeout": 10}]
for i in range(1, 17):
    steps += [{"wait": 0.6}, {"snapshot": f"{w}/s{i:02d}.json"}]
steps += [{"until": {"flightState": "Landed"}, "timeout": 60}, {"wait": 0.3},
          {"snapshot": f"{w}/s17.json"}, {"wait": 0.75}, {"snapshot": f"{w}/s18.json"}]
json.dump(steps, open(f"{w}/script.json", "w"))
PY
if ! "$game" --headless --autoplay 0.95 --true-random-seed "${LAYOUT_SEED:-7}" --script "$work/script.json" --data-dir "$work/data" \
    >"$work/out" 2>&1; then
    echo "FAIL: the flight did not play through: $(tail -1 "$work/out")"
    exit 1
fi
python3 - "$work" <<'PY'
import glob, json, sys
texts = ("TotalScoreText", "TotalCaption", "BestScoreText", "BestCaption", "NotificationText",
         "EarningsText", "TapToStart")
def covers(a, b):
    return not (a[0] + a[2] <= b[0] or b[0] + b[2] <= a[0] or a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1])
failed = 0
for f in sorted(glob.glob(sys.argv[1] + "/s[0-9]*.json")):
    snap = json.load(open(f))
    labels = {l["object"]: l["rect"] for l in snap["labels"] if l["object"] in texts}
    movers = snap["game"].get("screenRects", {})
    for t, tr in labels.items():
        for m, mr in movers.items():
            if covers(tr, mr):
                print(f"FAIL: {f.split('/')[-1]} ({snap['game']['flightState']}): {m} {mr} covers {t} {tr}")
                failed += 1
print("ok: nothing covers the flight screen's texts" if not failed else f"{failed} overlaps")
sys.exit(1 if failed else 0)
PY

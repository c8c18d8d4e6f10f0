#!/usr/bin/env bash
# The flight screen as a player sees it on 9:16, 3:4 and 9:20 screens: a ten-pod flight that lands
# and one that explodes, snapshots from the pad to a few seconds into the game over. In none of
# them do the rocket, the boost ring, the rank label, the coin pop, the landing bonus, the planet
# the rocket came down on or the game-over card (with the flight's picture in it) cover the score,
# the best score, the new-record notice, the earnings or "tap to start"; and at the game over the
# card, the landed rocket, its planet and the landing bonus keep clear of one another; on the pad
# the rocket stands clear of the shop's capsules and galaxy buttons.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=0
for shape in 540x960 768x1024 540x1200; do
    for round in landed exploded; do
        run="$work/$shape-$round"
        mkdir -p "$run"
        "$game" --headless --frames 2 --data-dir "$run/data" >/dev/null 2>&1
        sqlite3 "$run/data/prefs.sqlite3" "insert or replace into prefs values
            ('SolarSystem993PodCount', 'int', 10), ('BestScore', 'int', 300),
            ('HasLandedOnce', 'int', 1), ('HasWelcomeTutorialBeenShown', 'int', 1),
            ('HasFirstTutorialBeenShown', 'int', 1), ('HasAstronautTutorialBeenShown', 'int', 1),
            ('HasUpgradeShipTutorialBeenShown', 'int', 1), ('HasHabitantTutorialBeenShown', 'int', 1),
            ('HasPopulationTargetTutorialBeenShown', 'int', 1)"
        python3 - "$run" "$round" <<'PY'
import json, sys
w, round = sys.argv[1], sys.argv[2]
steps = [{"until": {"flightState": "WaitingForIgnition"}, "timeout": 5}, {"wait": 1.5},
         {"snapshot": f"{w}/s00.json"}]
if round == "landed":  # autoplay flies it
    steps += [{"until": {"flightState": "Flying"}, "timeout": 10}]
    for i in range(1, 17):
        steps += [{"wait": 0.6}, {"snapshot": f"{w}/s{i:02d}.json"}]
    steps += [{"until": {"flightState": "Landed"}, "timeout": 60}]
else:  # three early taps, then the rocket falls back
    steps += [{"tap": "main"}, {"wait": 1.2}, {"tap": "main"}, {"wait": 0.9}, {"tap": "main"},
              {"until": {"flightState": "Exploded"}, "timeout": 30}]
# The results, the game-over card coming in, the earnings shown and gone.
for i, wait in enumerate((0.3, 0.75, 1.0, 0.6, 0.6, 0.8, 1.5), start=20):
    steps += [{"wait": wait}, {"snapshot": f"{w}/s{i:02d}.json"}]
json.dump(steps, open(f"{w}/script.json", "w"))
PY
        args=(--headless --window "$shape" --script "$run/script.json" --data-dir "$run/data")
        args+=(--true-random-seed "${LAYOUT_SEED:-7}")
        [ "$round" = landed ] && args+=(--autoplay 0.95 --autoplay-linger 30)
        if ! "$game" "${args[@]}" >"$run/out" 2>&1; then
            echo "FAIL: $shape $round: the flight did not play through: $(tail -1 "$run/out")"
            failed=1
        fi
    done
done
[ "$failed" = 0 ] || exit 1

python3 - "$work" <<'PY'
import glob, json, os, sys
texts = ("TotalScoreText", "TotalCaption", "BestScoreText", "BestCaption", "NotificationText",
         "EarningsText", "TapToStart")
# Shown at the game over side by side: none may cover another.
apart = (("gameOverCard", "planet"), ("gameOverCard", "rocket"), ("gameOverCard", "landingBonus"),
         ("landingBonus", "planet"), ("landingBonus", "rocket"))
def overlap(a, b):
    return not (a[0] + a[2] <= b[0] or b[0] + b[2] <= a[0] or a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1])
def on_disc(rect, square):  # the planet is the disc in its square
    r = square[2] / 2
    cx, cy = square[0] + r, square[1] + r
    dx = max(rect[0] - cx, 0, cx - rect[0] - rect[2])
    dy = max(rect[1] - cy, 0, cy - rect[1] - rect[3])
    return dx * dx + dy * dy < r * r
def covers(a, b, a_name="", b_name=""):
    if "planet" in (a_name, b_name):
        return on_disc(b, a) if a_name == "planet" else on_disc(a, b)
    return overlap(a, b)
failed = 0
seen_card = set()
pad_seen = set()
for f in sorted(glob.glob(sys.argv[1] + "/*/s[0-9]*.json")):
    run = os.path.basename(os.path.dirname(f))
    snap = json.load(open(f))
    where = f"{run} {os.path.basename(f)} ({snap['game']['flightState']})"
    labels = {l["object"]: l["rect"] for l in snap["labels"] if l["object"] in texts}
    movers = snap["game"].get("screenRects", {})
    if "gameOverCard" in movers:
        seen_card.add(run)
    if snap["game"]["flightState"] == "WaitingForIgnition" and "rocket" in movers and "capsules" in movers:
        pad_seen.add(run)
    for t, tr in labels.items():
        for m, mr in movers.items():
            if covers(tr, mr, t, m):
                print(f"FAIL: {where}: {m} {mr} covers {t} {tr}")
                failed += 1
    pad = snap["game"]["flightState"] == "WaitingForIgnition"
    for a, b in apart + ((("rocket", "capsules"), ("rocket", "galaxy")) if pad else ()):
        if a in movers and b in movers and covers(movers[a], movers[b], a, b):
            print(f"FAIL: {where}: {a} {movers[a]} covers {b} {movers[b]}")
            failed += 1
runs = {os.path.basename(d) for d in glob.glob(sys.argv[1] + "/*x*-*")}
for run in sorted(runs - seen_card):
    print(f"FAIL: {run}: the game-over card never showed")
    failed += 1
# Autoplay launches at once; the exploded rounds wait on the pad for their first tap.
for run in sorted(r for r in runs - pad_seen if r.endswith("-exploded")):
    print(f"FAIL: {run}: no snapshot shows the rocket and the shop on the pad")
    failed += 1
print("ok: nothing covers the flight screen's texts" if not failed else f"{failed} overlaps")
sys.exit(1 if failed else 0)
PY

#!/usr/bin/env bash
# The visitors of a landing planet are tapped as a player taps them: at the point the camera
# shows them, through the game's pointer input. Which visitor comes is a draw of the unseeded
# generator, so the case looks for a --true-random-seed that brings each one, then taps it.
set -u
game="$1"
source "$(dirname "$0")/lib/checks.sh"

fresh_save() {
    rm -rf "$work/data"
    "$game" --headless --frames 2 --data-dir "$work/data" >/dev/null 2>&1
    # A colony that earns (the voyager comes only then) and a galaxy visit (for the satellite).
    sqlite3 "$work/data/prefs.sqlite3" "insert or replace into prefs values
        ('SolarSystem993PlanetPopulation0', 'int', 500), ('SolarSystem993Population', 'int', 500),
        ('HasLandedOnce', 'int', 1), ('HasVisitedGalaxy', 'int', 1)"
}
run() {  # run SEED SCRIPT: an autoplayed round with that seed
    echo "$2" >"$work/script.json"
    "$game" --headless --autoplay 0.95 --true-random-seed "$1" --script "$work/script.json" \
        --data-dir "$work/data" >"$work/out" 2>&1
}
shown() {  # shown NAME: the visitor is out in the last snapshot
    python3 -c "import json,sys; v={x['name']: x['shown'] for x in json.load(open('$work/snap.json'))['game']['visitors']}; sys.exit(not v.get('$1'))"
}

landed='{"until": {"flightState": "Landed"}, "timeout": 90}'
for pair in "voyager VoyagerMessage" "capsule-satellite HatchFound"; do
    read -r name popup <<<"$pair"
    seed=""
    for s in 2 20 $(seq 1 30); do  # 2 and 20 brought them when this was written
        fresh_save
        run "$s" "[$landed, {\"snapshot\": \"$work/snap.json\"}]" || continue
        if shown "$name"; then seed="$s"; break; fi
    done
    if [ -z "$seed" ]; then
        fail "no seed tried brought the $name"
        continue
    fi
    fresh_save
    if run "$seed" "[$landed, {\"wait\": 0.3}, {\"tap\": \"$name\"},
                     {\"until\": {\"openPopups\": [\"$popup\"]}, \"timeout\": 2}]"; then
        echo "ok: tapping the $name opens its popup (seed $seed)"
    else
        fail "tapping the $name (seed $seed): $(tail -1 "$work/out")"
    fi
    # The other visitor stays hidden this round: a tap on it is refused as not on screen.
    other=voyager
    [ "$name" = voyager ] && other=capsule-satellite
    fresh_save
    run "$seed" "[$landed, {\"tap\": \"$other\"}]"
    code=$?
    if [ "$code" -eq 2 ] && grep -q "\"$other\" is not on screen" "$work/out"; then
        echo "ok: the hidden $other is not on screen"
    else
        fail "a tap on the hidden $other exited $code: $(tail -1 "$work/out")"
    fi
done

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# What the player owns survives a real quit and restart of the executable: each case fills a
# save, plays a short script through the game's own input, quits, starts again and reads the
# store and a snapshot.
set -u
game="$1"
source "$(dirname "$0")/lib/checks.sh"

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

popups() { snap openPopups; }

# A rewarded video confirmed just before the player leaves the galaxy is still paid. With the
# popup up, the back key closes it; the next press leaves the galaxy, once: its release must not
# reach the solar-system screen and stack the quit dialog there.
fresh_save
store HasVisitedGalaxy int 1  # the galaxy opens before the ship can fly only once visited
play '[{"wait": 1}, {"tap": "galaxy"}, {"wait": 2}, {"tap": "boost"}, {"wait": 0.6},
       {"tap": "watch"}, {"wait": 0.8}, {"key": "Escape"}, {"wait": 0.3}, {"key": "Escape"},
       {"wait": 3}, {"snapshot": "'"$work"'/snap.json"}]' --host-video-seconds 0.5
check "the double income confirmed in the galaxy is paid after leaving it" \
    between "$(snap doubleIncomeSecondsLeft)" 14390 14400
check "one back press leaves the galaxy and opens nothing on the next screen" [ "$(popups)" = "[]" ]
play '[{"wait": 1}, {"key": "Escape"}, {"wait": 0.5}, {"snapshot": "'"$work"'/snap.json"}]'
check "on the solar-system screen one back press is one action" [ "$(popups)" = "['QuitDialog']" ]

# With the host's video up, the back key is the video's: it closes it, unpaid, and the galaxy
# stays.
fresh_save
store HasVisitedGalaxy int 1  # the galaxy opens before the ship can fly only once visited
play '[{"wait": 1}, {"tap": "galaxy"}, {"wait": 2}, {"tap": "boost"}, {"wait": 0.6},
       {"tap": "watch"}, {"wait": 0.5}, {"key": "Escape"}, {"wait": 1},
       {"snapshot": "'"$work"'/snap.json"}]' --host-video-seconds 5
check "back during the video closes the video, not the galaxy" \
    python3 -c "import json,sys; s=json.load(open('$work/snap.json')); sys.exit(s['scene'] != 'Galaxy' or 'VideoFailed' not in s['game']['openPopups'])"

# A reward confirmed as the game quits is stored.
fresh_save
store HasVisitedGalaxy int 1  # the galaxy opens before the ship can fly only once visited
play '[{"wait": 1}, {"tap": "galaxy"}, {"wait": 2}, {"tap": "boost"}, {"wait": 0.6},
       {"tap": "watch"}, {"wait": 0.9}]' --host-video-seconds 0.5
check "a double income confirmed as the game quits is in the save" \
    between "$(stored DoubleIncomeSecondsLeft)" 14390 14400

# The lost astronauts saved by a video come back aboard even when the player restarts at once.
fresh_save
store HasVisitedGalaxy int 1
store HasLandedOnce int 1
store HasFirstTutorialBeenShown int 1  # not guided: this player has flown before
store SolarSystem993AstronautsInShip int 25
play '[{"wait": 1}, {"tap": "main"}, {"until": {"openPopups": ["LostAstronauts"]}, "timeout": 10},
       {"wait": 0.6}, {"tap": "watch"}, {"wait": 0.7}, {"tap": "accept"}, {"wait": 0.6},
       {"tap": "restart"}, {"wait": 3}, {"snapshot": "'"$work"'/snap.json"}]' --host-video-seconds 0.5
check "the 25 astronauts saved are aboard after the restart" [ "$(stored SolarSystem993AstronautsInShip)" -ge 25 ]

# An offline-income offer left open at quit is offered again, the same amount, at the next start.
fresh_save
store SolarSystem993Population int 1000  # 6 coins a second, 12 offline
sleep 10
play '[{"wait": 1}, {"snapshot": "'"$work"'/snap.json"}]'
offer="$(snap pendingOfflineIncome)"
check "the offer on screen is kept in the save" between "$offer" 100 200
# The video's reward comes two seconds after the video: a collect tapped meanwhile pays the
# single amount and the doubling on top.
play '[{"wait": 1}, {"snapshot": "'"$work"'/snap.json"}, {"tap": "double"}, {"wait": 0.8},
       {"tap": "collect"}, {"wait": 3}]' --host-video-seconds 0.5
check "the next start offers it again" python3 -c "import json,sys; s=json.load(open('$work/snap.json'))['game']; sys.exit(s['openPopups'] != ['OfflineIncome'] or s['pendingOfflineIncome'] < $offer)"
# The second start offered a little more (the time between the two runs is away time too):
# the doubling is of what this start offered.
offer="$(snap pendingOfflineIncome)"
check "collected during the reward's wait, it is paid doubled, once" \
    between "$(stored CoinCount)" "$(echo "2 * $offer" | bc)" "$(echo "2 * $offer + 60" | bc)"
check "and no offer is pending any more" between "$(stored PendingOfflineIncome)" 0 0

finish

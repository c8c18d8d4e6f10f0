#!/usr/bin/env bash
# --stats as a designer uses it: a seeded autoplay with the player-model habits writes one row
# per round, the same file on every run; a file that cannot be written is refused.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

for run in 1 2; do
    timeout 120 "$game" --headless --data-dir "$work/data$run" --autoplay 0.9 --autoplay-spread 0.08 \
        --autoplay-shop --autoplay-boosts --autoplay-galaxy --rounds 6 --true-random-seed 7 \
        --host-video-seconds 0 --stats "$work/run$run.csv" >"$work/out$run" 2>&1 ||
        { echo "FAIL: run $run exited with $?"; tail -5 "$work/out$run"; failures=$((failures + 1)); }
done
if [ "$(head -1 "$work/run1.csv")" != "time,round,coins,incomePerSecond,population,rank,discoveredSystems,score,endCause,pods,astronautsBought" ]; then
    echo "FAIL: unexpected header: $(head -1 "$work/run1.csv")"
    failures=$((failures + 1))
fi
if [ "$(wc -l <"$work/run1.csv")" -ne 7 ]; then
    echo "FAIL: expected a header and 6 rows:"; cat "$work/run1.csv"
    failures=$((failures + 1))
fi
if ! cmp -s "$work/run1.csv" "$work/run2.csv"; then
    echo "FAIL: two seeded runs wrote different statistics:"; diff "$work/run1.csv" "$work/run2.csv" | head
    failures=$((failures + 1))
fi
# The player model shops: astronauts bought grow, and the galaxy trip after round 5 came back.
if ! awk -F, 'NR > 1 { if ($11 < last) bad = 1; last = $11 } END { exit (bad || last < 1) }' "$work/run1.csv"; then
    echo "FAIL: no astronauts bought, or the count went down"
    failures=$((failures + 1))
fi

"$game" --headless --frames 1 --data-dir "$work/data1" --stats "$work/no/such/dir/x.csv" >"$work/out" 2>&1
code=$?
if [ "$code" -ne 2 ] || ! grep -q "cannot write" "$work/out"; then
    echo "FAIL: an unwritable --stats file gave exit $code: $(cat "$work/out" | head -2)"
    failures=$((failures + 1))
fi

echo "$failures failed"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# The save under changed conditions, through real quits and restarts of the executable: another
# locale or time zone between two runs, a stop by signal, a data dir that cannot be written
# (a read-only mount, a full disk at start and in mid-session) and hostile stored values.
# The mount cases need root and mount namespaces; without them they are skipped, and say so.
set -u
game="$1"
source "$(dirname "$0")/lib/checks.sh"
data="$work/data"

# A data dir through its first launch, quit at 02:00 UTC under en_US and UTC, with a colony of
# 1000 (6 coins a second, offline twice that: an hour away pays 43,200).
fresh_save() {
    rm -rf "$data"
    LANG=en_US.UTF-8 TZ=UTC "$game" --headless --frames 2 --data-dir "$data" \
        --clock 2026-12-25T02:00:00Z >/dev/null 2>&1
    store SolarSystem993PlanetPopulation0 int 1000
    store SolarSystem993Population int 1000
    store HasLandedOnce int 1
}
store() {  # store KEY KIND VALUE (an SQL literal)
    sqlite3 "$data/prefs.sqlite3" "insert or replace into prefs values('$1','$2',$3)"
}
stored() {  # stored KEY → its value
    sqlite3 "$data/prefs.sqlite3" "select value from prefs where key = '$1'"
}
snap() {  # snap KEY → a key of the snapshot's game object
    python3 -c "import json; print(json.load(open('$work/snap.json'))['game'].get('$1'))"
}
snap_texts() {  # the labels the player sees, one per line
    python3 -c "import json; print('\n'.join(l['text'] for l in json.load(open('$work/snap.json'))['labels']))"
}
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }
logged() { grep -c -- "$1" "$work/out"; }
away() { sed -n 's/.*Seconds since last fresh launch: \(-\?[0-9]*\).*/\1/p' "$work/out" | tail -1; }
paid() { sed -n 's/.*Offline income: \([0-9.]*\).*/\1/p' "$work/out" | tail -1; }
# Waits until the running game has built its first solar-system scene.
wait_started() {
    for _ in $(seq 100); do
        grep -q "Seconds since last fresh launch" "$work/out" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
snapshot_script() {
    echo '[{"wait": 1.5}, {"snapshot": "'"$work"'/snap.json"}]' >"$work/snap-script.json"
}
snapshot_script

# --- An hour away reads as an hour under another locale or time zone --------------------------
for change in "LANG=de_DE.UTF-8" "LANG=zh_CN.UTF-8" "--locale de-DE" "TZ=Asia/Shanghai" \
    "TZ=America/New_York"; do
    fresh_save
    envs=(LANG=en_US.UTF-8 TZ=UTC)
    args=()
    case "$change" in --*) args=($change) ;; *) envs+=("$change") ;; esac
    env "${envs[@]}" "$game" --headless --seconds 1 --data-dir "$data" \
        --clock 2026-12-25T03:00:00Z "${args[@]}" >"$work/out" 2>&1
    check "restarted under $change: an hour away ($(away) s)" between "$(away)" 3595 3600
    check "restarted under $change: the hour is paid ($(paid) coins)" between "$(paid)" 43140 43200
done

# An older save's stamp in the en-US text of its day, read under de_DE; written back in UTC.
fresh_save
store SuspendTimeStamp string "'12/25/26, 2:00:00 AM'"
LANG=de_DE.UTF-8 TZ=UTC "$game" --headless --seconds 1 --data-dir "$data" \
    --clock 2026-12-25T03:00:00Z >"$work/out" 2>&1
check "an en-US stamp of an older save reads under de_DE ($(away) s)" between "$(away)" 3600 3600
check "the stamp is written back in ISO 8601 UTC ($(stored SuspendTimeStamp))" \
    grep -qE '^2026-12-25T03:00:0[0-9]Z$' <<<"$(stored SuspendTimeStamp)"

# --- A signal is a quit: the stamp and the boost timers are stored ----------------------------
set -m  # background runs get the default signal handling a terminal would give them
# Two seconds of play, then the script waits for the signal; no scene changes after the first.
# Headless play runs far ahead of the clock until the signal comes (thousands of game seconds
# a second): the boost is one that no wait for the signal can use up (a day and more). Stored at
# quit, it is below the 99998 s the first scene change stored (a float timer that long counts a
# frame's time a few per cent short, so not two whole seconds below it).
echo '[{"wait": 2}, {"snapshot": "'"$work"'/snap.json"}, {"wait": 100000}]' >"$work/long.json"
for sig in TERM INT HUP; do
    fresh_save
    store DoubleIncomeSecondsLeft int 100000
    store SuspendTimeStamp string "'2026-12-25T04:59:58Z'"  # two seconds away
    rm -f "$work/snap.json"
    "$game" --headless --script "$work/long.json" --data-dir "$data" \
        --clock 2026-12-25T05:00:00Z >"$work/out" 2>&1 &
    pid=$!
    for _ in $(seq 300); do [ -s "$work/snap.json" ] && break; sleep 0.1; done
    kill -"$sig" "$pid"
    wait "$pid"
    code=$?
    want=0
    [ "$sig" = INT ] && want=130
    check "SIG$sig ends the run with exit $want (got $code)" test "$code" -eq "$want"
    check "SIG$sig is logged as the reason to quit" test "$(logged "Quitting on SIG$sig")" -eq 1
    check "SIG$sig runs the quit path: the stamp is stored ($(stored SuspendTimeStamp))" \
        grep -qE '^2026-12-25T05:[0-9]{2}:[0-9]{2}Z$' <<<"$(stored SuspendTimeStamp)"
    check "SIG$sig runs the quit path: the boost timer is stored ($(stored DoubleIncomeSecondsLeft))" \
        between "$(stored DoubleIncomeSecondsLeft)" 1 99997
done
set +m

# --- A kill loses nothing that was stored: the stamp of a few seconds before is in the save ----
fresh_save
store SuspendTimeStamp string "'2026-12-25T04:00:00Z'"
rm -f "$work/snap.json"
"$game" --headless --script "$work/long.json" --data-dir "$data" \
    --clock 2026-12-25T05:00:00Z >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 300); do [ -s "$work/snap.json" ] && break; sleep 0.1; done
sleep 2.5  # headless play runs far ahead of the clock: stamps are stored many times a second
kill -9 "$pid"
wait "$pid" 2>/dev/null
check "SIGKILL: the stamp stored while playing is in the save ($(stored SuspendTimeStamp))" \
    grep -qE '^2026-12-25T05:00:(0[2-9]|[1-5][0-9])Z$' <<<"$(stored SuspendTimeStamp)"

# --- Hostile stored values ----------------------------------------------------------------------
for huge in 1e308 9e999; do
    fresh_save
    store CoinCount float "$huge"
    "$game" --headless --script "$work/snap-script.json" --data-dir "$data" >"$work/out" 2>&1
    check "a balance of $huge shows as the largest the counter shows ($(snap coins))" \
        between "$(snap coins)" 998999e9 999001e9
    check "a balance of $huge is logged" test "$(logged 'beyond what can be shown')" -eq 1
done
fresh_save
store CoinCount string "'5000'"
"$game" --headless --seconds 1 --data-dir "$data" >"$work/out" 2>&1
check "a balance stored as text is logged before it is replaced" \
    test "$(logged '"CoinCount" is stored as "string", not float')" -eq 1
fresh_save
python3 -c "print('insert or replace into prefs values(\'SuspendTimeStamp\', \'string\', \'' + '9' * 10_000_000 + '\');')" |
    sqlite3 "$data/prefs.sqlite3"
"$game" --headless --seconds 1 --data-dir "$data" >"$work/out" 2>&1
check "a 10 MB stamp counts as no time away ($(away) s)" test "$(away)" = 0
check "a 10 MB stamp is quoted short in its log line" \
    test "$(grep 'cannot be read' "$work/out" | wc -c)" -lt 400

# A second game on the same data dir says only what happens.
fresh_save
flock "$data/prefs.lock" sleep 5 &
holder=$!
sleep 0.3
"$game" --headless --seconds 1 --data-dir "$data" >"$work/out" 2>&1
code=$?
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
check "a second game on the data dir stops with exit 1 (got $code)" test "$code" -eq 1
check "and does not claim to play on without saving" test "$(logged 'will not save')" -eq 0

# --- A data dir that cannot be written ----------------------------------------------------------
if ! unshare -m --propagation private true 2>/dev/null ||
    ! unshare -m --propagation private sh -c "mount -t tmpfs -o size=1m none '$work' 2>/dev/null"; then
    echo "skip: read-only and full-disk cases need root and mount namespaces"
    echo "$((checks - failures)) passed, $failures failed"
    [ "$failures" -eq 0 ]
    exit
fi
# In a mount namespace of its own, so nothing stays mounted however the test ends.
in_namespace() { unshare -m --propagation private bash -c "$1"; }

# A read-only mount at start: the stored progress plays, the player is told, once on stderr.
fresh_save
store CoinCount float 5000
store SuspendTimeStamp string "'2026-12-25T02:00:00Z'"
in_namespace "mount --bind '$data' '$data' && mount -o remount,bind,ro '$data' &&
    '$game' --headless --script '$work/snap-script.json' --data-dir '$data' >'$work/out' 2>'$work/err'"
code=$?
check "a read-only data dir still plays (exit $code)" test "$code" -eq 0
check "it plays the stored progress, not a new game ($(snap coins) coins)" \
    between "$(snap coins)" 5000 5100
check "it says so on screen, in Chinese" grep -q "存档文件夹无法写入" <<<"$(snap_texts)"
check "and in one line on stderr" test "$(grep -c 'can be read but not written' "$work/err")" -eq 1
check "the save on disk is untouched ($(stored CoinCount))" test "$(stored CoinCount)" = 5000

# No save yet and a folder that cannot be written: a game in memory, and the player is told.
mkdir -p "$work/empty"
in_namespace "mount --bind '$work/empty' '$work/empty' && mount -o remount,bind,ro '$work/empty' &&
    '$game' --headless --script '$work/snap-script.json' --data-dir '$work/empty' >'$work/out' 2>&1"
check "a read-only folder without a save still plays (exit $?)" test "$(snap scene)" = SolarSystem
check "and says on screen that this game is not saved" grep -q "存档无法使用" <<<"$(snap_texts)"

# Made writable again mid-session: what was held is saved, the notice goes.
in_namespace "mount --bind '$data' '$data' && mount -o remount,bind,ro '$data' &&
    { '$game' --headless --data-dir '$data' >'$work/out' 2>&1 & pid=\$!;
      for _ in \$(seq 100); do grep -q 'Seconds since' '$work/out' && break; sleep 0.1; done;
      sleep 1; mount -o remount,bind,rw '$data'; sleep 3; kill -TERM \$pid; wait \$pid; }"
check "once writable again, held progress is saved" test "$(logged 'Progress is saved again')" -ge 1
check "the balance stored reflects the session ($(stored CoinCount))" \
    awk "BEGIN { exit !($(stored CoinCount) > 5000) }"

# A full disk: at start, and running out then back in mid-session. The save's write-ahead log is
# emptied just before the disk fills: a log grown by earlier writes has room for the next ones, so
# a fast run could go through the full disk without ever needing the space that is gone. The
# emptying waits out the game's own commits (a busy log is not emptied), and the disk stays full
# until the game has met it (its stamp is written every few seconds), however slow the machine.
disk="$work/disk"
mkdir -p "$disk"
# The progress the full disk's game starts from: what the sessions before it stored, which grows
# with how much play a faster build fits into their seconds.
progress=$(stored CoinCount)
in_namespace "mount -t tmpfs -o size=8m none '$disk' &&
    cp -r '$data' '$disk/data' && rm -f '$disk/data/vornaxis.log' &&
    dd if=/dev/zero of='$disk/fill' bs=64k 2>/dev/null;
    '$game' --headless --script '$work/snap-script.json' --data-dir '$disk/data' >'$work/out' 2>'$work/err';
    echo \$? >'$work/code'; rm '$disk/fill';
    t0=\$(date +%s); '$game' --headless --data-dir '$disk/data' --clock 2026-12-25T04:00:00Z >'$work/out2' 2>&1 & pid=\$!;
    for _ in \$(seq 100); do grep -q 'Seconds since' '$work/out2' && break; sleep 0.1; done;
    sleep 0.5;
    for _ in \$(seq 50); do
      r=\$(sqlite3 -cmd '.timeout 2000' '$disk/data/prefs.sqlite3' 'PRAGMA wal_checkpoint(TRUNCATE)');
      [ \"\${r%%|*}\" = 0 ] && break; sleep 0.1; done;
    dd if=/dev/zero of='$disk/fill' bs=64k 2>/dev/null;
    for _ in \$(seq 150); do grep -q 'cannot be saved now' '$work/out2' && break; sleep 0.1; done;
    rm '$disk/fill';
    for _ in \$(seq 150); do grep -q 'Progress is saved again' '$work/out2' && break; sleep 0.1; done;
    sleep 1; echo \$(( \$(date +%s) - t0 )) >'$work/played'; kill -TERM \$pid; wait \$pid; echo \$? >'$work/code2';
    sqlite3 '$disk/data/prefs.sqlite3' \"select value from prefs where key = 'SuspendTimeStamp'\" >'$work/stamp'"
check "a full disk at start still plays (exit $(cat "$work/code"))" test "$(cat "$work/code")" -eq 0
check "with the stored progress ($(snap coins) coins, stored $progress)" \
    between "$(snap coins)" "$progress" "$(awk -v p="$progress" 'BEGIN { print p + 100000 }')"
check "and says so on screen" grep -q "磁盘空间已满" <<<"$(snap_texts)"
check "a disk filling mid-session is said once ($(grep -c 'cannot be saved now' "$work/out2") lines)" \
    test "$(grep -c 'cannot be saved now' "$work/out2")" -eq 1
check "the log stays short ($(wc -l <"$work/out2") lines)" test "$(wc -l <"$work/out2")" -lt 20
check "once space returns the game saves again" grep -q 'Progress is saved again' "$work/out2"
# The game's clock starts at 04:00:00 as it starts; the stamp of the quit is that plus the time played.
played=$(cat "$work/played")
stamped=$(sed -nE 's/^2026-12-25T04:([0-5][0-9]):([0-5][0-9])Z$/\1 \2/p' "$work/stamp" |
    awk '{ print $1 * 60 + $2 }')
check "the quit after it stores the stamp of the quit ($(cat "$work/stamp") after ${played} s)" \
    between "${stamped:--1}" "$((played - 2))" "$((played + 1))"
check "and exits 0 (got $(cat "$work/code2"))" test "$(cat "$work/code2")" -eq 0

finish

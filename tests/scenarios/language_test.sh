#!/usr/bin/env bash
# The language switch as a player meets it: English chosen in the settings reaches every label
# at once, on the solar-system screen, its popups and the galaxy and back; the choice outlives a
# restart, and --language zh brings Chinese back.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

run() {  # run SCRIPT-JSON ARGS...
    local script="$1"
    shift
    echo "$script" >"$work/script.json"
    if ! "$game" --headless --script "$work/script.json" --data-dir "$work/data" "$@" >"$work/out" 2>&1; then
        echo "FAIL: the game exited with an error"
        tail -5 "$work/out"
        failures=$((failures + 1))
    fi
}

# Every snapshot named: which labels show Chinese (the switch's own 中文 excepted), or, with
# "zh", that they do.
check() {  # check en|zh SNAPSHOT...
    local want="$1"
    shift
    if ! python3 - "$want" "$@" <<'PY'; then failures=$((failures + 1)); fi
import json, re, sys
want, files = sys.argv[1], sys.argv[2:]
cjk = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")
bad = False
for f in files:
    labels = json.load(open(f))["labels"]
    chinese = [l for l in labels if cjk.search(l["text"]) and l["text"] != "中文"]
    if want == "en" and chinese:
        print(f"FAIL: {f}: Chinese labels in English: {chinese}")
        bad = True
    if want == "zh" and not chinese:
        print(f"FAIL: {f}: no Chinese label with the Chinese interface")
        bad = True
sys.exit(1 if bad else 0)
PY
}

# A player who has been to the galaxy: the galaxy button opens the map at once.
"$(dirname "$0")/../../scripts/skip-tutorial" "$work/data"
sqlite3 "$work/data/prefs.sqlite3" "insert or replace into prefs values('HasVisitedGalaxy', 'int', 1)"
run "[{\"wait\": 1}, {\"tap\": \"settings\"}, {\"wait\": 2.5}, {\"snapshot\": \"$work/zh.json\"},
      {\"tap\": \"language-en\"}, {\"wait\": 0.2}, {\"snapshot\": \"$work/settings.json\"},
      {\"tap\": \"help\"}, {\"wait\": 1}, {\"snapshot\": \"$work/help.json\"},
      {\"key\": \"Escape\"}, {\"wait\": 0.5}, {\"key\": \"Escape\"}, {\"wait\": 0.5},
      {\"snapshot\": \"$work/pad.json\"},
      {\"tap\": \"galaxy\"}, {\"wait\": 2}, {\"snapshot\": \"$work/galaxy.json\"},
      {\"tap\": \"back\"}, {\"wait\": 2}, {\"snapshot\": \"$work/back.json\"}]"
check zh "$work/zh.json"
check en "$work/settings.json" "$work/help.json" "$work/pad.json" "$work/galaxy.json" "$work/back.json"

run "[{\"wait\": 1}, {\"snapshot\": \"$work/restart.json\"}]"
check en "$work/restart.json"
run "[{\"wait\": 1}, {\"snapshot\": \"$work/chinese.json\"}]" --language zh
check zh "$work/chinese.json"

if "$game" --headless --frames 1 --language fr --data-dir "$work/data" >"$work/out" 2>&1 || [ $? -ne 2 ]; then
    echo "FAIL: --language fr is not refused with exit 2"
    failures=$((failures + 1))
fi

echo "$failures failed"
[ "$failures" -eq 0 ]

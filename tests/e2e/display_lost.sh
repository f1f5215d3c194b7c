#!/usr/bin/env bash
# The X server ends under a running window: the game logs the lost display and exits with its
# own error status at once (no abort from destructors run mid-frame), and the guess it saved
# before is still in an intact store on the next start.
# usage: display_lost.sh WORDGAME OUTDIR        (exits 77, a skip, without Xvfb)
set -euo pipefail
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: no python3"; exit 77; }
exe=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"; cd "$out"
want_status=3

xvfb=; game=
cleanup() {
  exec 4>&- 2>/dev/null || true
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# A private server on a free display number, which it reports once it accepts clients.
Xvfb -displayfd 3 -screen 0 640x1024x24 -nolisten tcp 3>display.txt 2>xvfb.log &
xvfb=$!
for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
[ -s display.txt ] || { echo "Xvfb did not start" >&2; cat xvfb.log >&2; exit 1; }

# The script comes through a pipe kept open, so the game waits between commands with its
# window up: the server is killed while it waits, and the next command meets the lost display.
mkfifo script.fifo
DISPLAY=":$(cat display.txt)" SDL_AUDIODRIVER=dummy \
  "$exe" --data-dir "$out/data" --size 540x960 --seed 7 --clock 2026-03-01T09:00:00 --pref TutorialShown=1 --script - \
  <script.fifo >stdout 2>stderr &
game=$!
exec 4>script.fifo
printf 'frames 30\nclick Main/Pages/Main/Start\nwait 0.5\ntype لوبیا\nkey enter\nwait 1\nexpect game row 1\nprefs before.json\n' >&4
for _ in $(seq 300); do [ -s before.json ] && break; sleep 0.1; done
[ -s before.json ] || { echo "the guess was not played" >&2; cat stderr >&2; exit 1; }

kill "$xvfb"; wait "$xvfb" || true; xvfb=
printf 'frames 5\nprefs after_loss.json\nquit\n' >&4
set +e
wait "$game"; status=$?
set -e
game=
exec 4>&-

if [ "$status" -ne "$want_status" ]; then
  echo "the game ended with status $status after the display went, expected $want_status" >&2
  cat stderr >&2
  exit 1
fi
grep -qF "error: Lost the connection to the X display" stderr ||
  { echo "standard error lacks the lost-display line" >&2; cat stderr >&2; exit 1; }
grep -qF "Lost the connection to the X display" data/wordgame.log ||
  { echo "the log file lacks the lost-display line" >&2; exit 1; }
[ ! -e after_loss.json ] || { echo "commands ran after the display was lost" >&2; exit 1; }

# The store is whole and still holds the saved guess: a headless start finds row 1.
python3 - data/preferences.sqlite <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
result = db.execute("PRAGMA integrity_check").fetchone()[0]
sys.exit(0 if result == "ok" else f"store damaged: {result}")
PY
printf 'frames 30\nclick Main/Pages/Main/Start\nwait 0.5\nexpect game row 1\nexpect Main/Pages/Game/Board/Tile0_0/MainText text ل\nprefs after.json\nquit\n' |
  "$exe" --headless --data-dir "$out/data" --size 540x960 --seed 7 --clock 2026-03-01T09:00:00 --script - \
    >relaunch.out 2>&1 || { echo "the relaunch did not find the saved guess" >&2; cat relaunch.out >&2; exit 1; }
python3 - <<'PY'
import json, sys
before, after = json.load(open("before.json")), json.load(open("after.json"))
changed = sorted(k for k in before if after.get(k) != before[k])
sys.exit(f"stored values lost or changed: {changed}" if changed else 0)
PY
echo "ok: lost display ended the game with status $status, store intact"

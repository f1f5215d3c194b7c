#!/usr/bin/env bash
# SIGTERM and SIGINT end a headless run as a window close does: the frame loop stops, the store
# is saved (the win's score show paid in full), the log says so and the status is 0. Once while
# the script waits on its pipe for a line, once in the middle of a long `wait`.
# usage: stop_signal.sh WORDGAME OUTDIR
set -euo pipefail
exe=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"; cd "$out"
game=
trap '[ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true' EXIT
# exec: started with & it is the game itself that $! names, not a shell around it.
run() {  # run DATA_DIR OPTIONS...
  local data=$1; shift
  exec "$exe" --headless --size 540x960 --data-dir "$data" --seed 7 --clock 2026-03-01T09:00:00 \
    --pref TutorialShown=1 "$@"
}
# Waits up to 10 s for the game to end; fails if it does not, or ends with another status.
await_end() {
  local status=0
  for _ in $(seq 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$game" 2>/dev/null; then echo "$1: still running 10 s after the signal" >&2; exit 1; fi
  wait "$game" || status=$?
  game=
  [ "$status" -eq 0 ] || { echo "$1: ended with status $status" >&2; cat "$1.stderr" >&2; exit 1; }
  grep -qF "Stopped by signal" "$1.stderr" || { echo "$1: no stop line in the log" >&2; cat "$1.stderr" >&2; exit 1; }
  grep -qxF "info: Stopped" "$1.stderr" || { echo "$1: no clean shutdown" >&2; cat "$1.stderr" >&2; exit 1; }
}

# SIGTERM while the score show of a first-guess win runs and the script waits for its next line.
mkfifo term.fifo
run term --script - <term.fifo >term.stdout 2>term.stderr &
game=$!
exec 4>term.fifo
printf '%s\n' "frames 30" "click Main/Pages/Main/Start" "wait 0.5" "type آلوچه" "key enter" "wait 1" \
  "expect game scoreShow true" "dump shown.json" >&4
for _ in $(seq 200); do [ -s shown.json ] && break; sleep 0.05; done
[ -s shown.json ] || { echo "the game did not reach the score show" >&2; cat term.stderr >&2; exit 1; }
kill -TERM "$game"
await_end term
exec 4>&-
# The relaunch finds the whole win: 200 + 6 x 5 coins, counted once.
printf 'frames 30\nexpect game coins 230\nexpect game level 1\nquit\n' >relaunch.script
(run term --script relaunch.script) >relaunch.stdout 2>relaunch.stderr ||
  { echo "the relaunch after SIGTERM failed" >&2; cat relaunch.stderr >&2; exit 1; }

# SIGINT in the middle of a day-long wait: the frames stop, the run closes cleanly.
printf 'frames 30\nwait 86400\nexpect game scene Nowhere\n' >long.script
run int --script long.script >int.stdout 2>int.stderr &
game=$!
for _ in $(seq 100); do grep -qF "Loaded" int.stderr 2>/dev/null && break; sleep 0.05; done
sleep 0.5
kill -INT "$game"
await_end int
echo "ok: SIGTERM and SIGINT close a headless run cleanly"

#!/usr/bin/env bash
# A win's coins are stored with the win itself: the real binary killed (SIGKILL) at several
# moments of its score show relaunches with every coin of the win, paid once. The script comes
# through a pipe so that the kill lands while the show is running, not after a quit.
# usage: score_show_kill.sh WORDGAME OUTDIR
set -euo pipefail
exe=$(realpath "$1"); out=$2
here=$(dirname "$(realpath "$0")")
rm -rf "$out"; mkdir -p "$out"; cd "$out"

game=
cleanup() {
  exec 4>&- 2>/dev/null || true
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
}
trap cleanup EXIT

run() {  # NAME ARGS...: the game as the e2e runner starts it, over data_NAME
  local name=$1; shift
  # exec: started in the background, the subshell is the game, so the kill reaches it.
  exec "$exe" --headless --data-dir "$out/data_$name" --seed 7 --clock 2026-03-01T09:00:00 \
    --pref TutorialShown=1 --size 540x960 "$@"
}

# Seed 7's first answer won at the first guess: six steps of 5 coins over 200.
for moment in "frames 1" "wait 0.4" "wait 1" "wait 2.5"; do
  name=$(echo "$moment" | tr ' .' '__')
  rm -f script.fifo; mkfifo script.fifo
  run "$name" --script - <script.fifo >"$name.stdout" 2>"$name.stderr" &
  game=$!
  exec 4>script.fifo
  printf '%s\n' "frames 30" "click Main/Pages/Main/Start" "wait 0.5" "type آلوچه" "key enter" \
    "$moment" "expect game scoreShow true" "dump $name.json" >&4
  for _ in $(seq 200); do [ -s "$name.json" ] && break; sleep 0.05; done
  [ -s "$name.json" ] || { echo "$moment: the game did not reach the show" >&2; cat "$name.stderr" >&2; exit 1; }
  kill -KILL "$game"
  status=0; wait "$game" 2>/dev/null || status=$?
  [ "$status" -eq 137 ] || { echo "$moment: the game ended with $status before the kill" >&2; exit 1; }
  game=
  exec 4>&-

  # The relaunch finds the whole win once: 230 coins, level 1, the next answer's round.
  if ! (run "$name" --script "$here/score_show_quit.then" >"$name.relaunch.stdout" 2>"$name.relaunch.stderr"); then
    echo "killed after '$moment': the relaunch did not find the whole win" >&2
    cat "$name.relaunch.stdout" "$name.relaunch.stderr" >&2
    exit 1
  fi
done
echo "ok: killed at four moments of the score show, every relaunch found all 30 coins once"

#!/usr/bin/env bash
# The loading scene stays scriptable while the configuration server is slow: a server that
# answers after 3 s lets the main scene open once it has, and one that never answers holds the
# start-up no longer than the fetch's 5 s real-clock limit. Headless frames run far faster than
# real time, so the script comes through a pipe and the real waiting happens here, in between.
# usage: slow_config_server.sh WORDGAME OUTDIR        (exits 77, a skip, without python3)
set -euo pipefail
command -v python3 >/dev/null || { echo "skipped: no python3"; exit 77; }
exe=$(realpath "$1"); out=$2
here=$(dirname "$(realpath "$0")")
rm -rf "$out"; mkdir -p "$out"; cd "$out"

server=; game=
cleanup() {
  exec 4>&- 2>/dev/null || true
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
}
trap cleanup EXIT

# The loopback server holds each request DELAY seconds before answering (never, for "never");
# it prints its port once it listens.
start_server() {
  rm -f port.txt
  delay=$1
  python3 "$here/../support/config_server.py" >port.txt 2>server.log &
  server=$!
  for _ in $(seq 100); do [ -s port.txt ] && break; sleep 0.05; done
  [ -s port.txt ] || { echo "the server did not start" >&2; cat server.log >&2; exit 1; }
}

stop_server() { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; server=; }

# Starts the game reading its script from script.fifo; commands are sent with `send`.
start_game() {
  rm -f script.fifo; mkfifo script.fifo
  "$exe" --headless --data-dir "$out/data_$1" --config-url "http://127.0.0.1:$(cat port.txt)/after/$delay" \
    --pref TutorialShown=1 --script - <script.fifo >"$1.stdout" 2>"$1.stderr" &
  game=$!
  exec 4>script.fifo
}
send() { printf '%s\n' "$@" >&4; }

# Waits until the game wrote FILE (the last command sent), so the shell and game stay in step.
await_file() {
  for _ in $(seq 200); do [ -s "$1" ] && return 0; sleep 0.05; done
  echo "the game did not write $1" >&2; return 1
}

finish_game() {
  send quit
  exec 4>&-
  local status=0
  wait "$game" || status=$?
  game=
  if [ "$status" -ne 0 ]; then
    echo "the $1 run ended with status $status" >&2
    cat "$1.stderr" >&2
    exit 1
  fi
}

scene_of() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["game"]["scene"])' "$1"; }

# A server that answers after 3 s: still loading, scriptable, then the main scene.
start_server 3
start_game slow
send "frames 5" "expect game scene Loading" "dump slow_waiting.json"
await_file slow_waiting.json
[ "$(scene_of slow_waiting.json)" = Loading ] || { echo "not on the loading scene while waiting" >&2; exit 1; }
sleep 3.5
send "wait 4" "expect game scene Main" "expect Main/Pages/Main active true" "dump slow_done.json"
await_file slow_done.json
finish_game slow
stop_server
[ "$(scene_of slow_done.json)" = Main ] || { echo "the main scene did not open after the answer" >&2; exit 1; }
grep -qF "Failed to fetch config" slow.stderr &&
  { echo "the answer within the limit was taken for a failure" >&2; cat slow.stderr >&2; exit 1; }

# A server that never answers: frames keep coming until the fetch gives up on the real clock.
start_server never
t0=$(date +%s%N)
start_game silent
n=0; scene=Loading
while [ "$scene" = Loading ] && [ $((($(date +%s%N) - t0) / 1000000)) -lt 10000 ]; do
  n=$((n + 1))
  send "frames 60" "dump silent_$n.json"
  await_file "silent_$n.json"
  scene=$(scene_of "silent_$n.json")
  sleep 0.1
done
took_ms=$((($(date +%s%N) - t0) / 1000000))
send "expect game scene Main" "expect Main/Pages/Main active true"
finish_game silent
stop_server
[ "$scene" = Main ] || { echo "still on $scene after ${took_ms} ms of frames" >&2; exit 1; }
[ "$took_ms" -lt 8000 ] || { echo "the main scene took ${took_ms} ms with a silent server" >&2; exit 1; }
[ "$took_ms" -ge 4000 ] || { echo "gave up on the silent server after only ${took_ms} ms" >&2; exit 1; }
grep -qF "Failed to fetch config" silent.stderr ||
  { echo "the given-up fetch was not logged" >&2; cat silent.stderr >&2; exit 1; }
echo "ok: slow server waited for, silent server given up on after ${took_ms} ms"

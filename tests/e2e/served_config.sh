#!/usr/bin/env bash
# A plain scripted run sees a served configuration: while the fetch is in flight headless frames
# keep to the real clock, so `wait 7` spans a loopback server's answer (at once, or after 1 s)
# and the main page opens on the served economy, every time; a server that never answers gives
# the main page on the built-in economy once the fetch's 5 s limit has passed.
# usage: served_config.sh WORDGAME OUTDIR        (exits 77, a skip, without python3)
set -euo pipefail
command -v python3 >/dev/null || { echo "skipped: no python3"; exit 77; }
exe=$(realpath "$1"); out=$2
here=$(dirname "$(realpath "$0")")
rm -rf "$out"; mkdir -p "$out"; cd "$out"
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null || true' EXIT

# The built-in record, one version up, with 777 coins for a new player.
python3 - "$here/../../assets/data/economy.json" >served.json <<'PY'
import json, sys
record = json.load(open(sys.argv[1]))
record["version"] += 1
record["defaultCoins"] = 777
print(json.dumps(record))
PY

# The loopback server answers GET /after/DELAY after DELAY seconds ("never": not at all); it
# prints its port once it listens.
python3 "$here/../support/config_server.py" --body served.json >port.txt 2>server.log &
server=$!
for _ in $(seq 100); do [ -s port.txt ] && break; sleep 0.05; done
[ -s port.txt ] || { echo "the server did not start" >&2; cat server.log >&2; exit 1; }
base="http://127.0.0.1:$(cat port.txt)"

run() {  # run NAME PATH COINS
  printf 'wait 7\nexpect game scene Main\nexpect Main/Pages/Main active true\nexpect game coins %s\nquit\n' "$3" >"$1.script"
  local t0 status=0
  t0=$(date +%s%N)
  "$exe" --headless --data-dir "$1" --pref TutorialShown=1 --config-url "$base/after/$2" --script "$1.script" \
    >"$1.stdout" 2>"$1.stderr" || status=$?
  took_ms=$((($(date +%s%N) - t0) / 1000000))
  [ "$status" -eq 0 ] || { echo "$1: status $status after ${took_ms} ms" >&2; cat "$1.stderr" >&2; exit 1; }
}

for i in 1 2 3 4 5; do
  run "at_once_$i" 0 777
  grep -qF "New Config Downloaded and Applied" "at_once_$i.stderr" ||
    { echo "at_once_$i: the served record was not applied" >&2; cat "at_once_$i.stderr" >&2; exit 1; }
done
run late 1 777
[ "$took_ms" -ge 900 ] || { echo "late: the answer after 1 s was seen after ${took_ms} ms" >&2; exit 1; }
run never never 200
grep -qF "Failed to fetch config" never.stderr || { echo "never: the given-up fetch was not logged" >&2; exit 1; }
[ "$took_ms" -ge 4500 ] || { echo "never: gave up after only ${took_ms} ms" >&2; exit 1; }
echo "ok: 5 of 5 starts and a late answer saw the served record; a silent server gave up after ${took_ms} ms"

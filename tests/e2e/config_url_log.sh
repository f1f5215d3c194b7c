#!/usr/bin/env bash
# An address given with --config-url reaches the log escaped and cut short: a newline in it
# cannot write a log line of its own, whichever check refuses it.
# usage: config_url_log.sh WORDGAME OUTDIR
set -euo pipefail
exe=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"; cd "$out"
forged=$'\n2026-03-01 09:00:00 [info] FORGED'
long=$(printf 'x%.0s' $(seq 600))
n=0
for url in "http://127.0.0.1/$forged$long" "ftp://127.0.0.1/$forged" "http://$forged" $'fi\nle://'"$forged"; do
  n=$((n + 1))
  printf 'wait 1\nexpect game scene Main\nquit\n' >s.script
  "$exe" --headless --data-dir "data$n" --pref TutorialShown=1 --config-url "$url" --script s.script \
    2>"stderr$n.txt" || { echo "run $n failed" >&2; cat "stderr$n.txt" >&2; exit 1; }
  for f in "data$n/wordgame.log" "stderr$n.txt"; do
    if grep -q '^2026-03-01 09:00:00 \[info\] FORGED' "$f"; then
      echo "run $n: $f has a forged line" >&2; cat "$f" >&2; exit 1
    fi
    if awk 'length > 600' "$f" | grep -q .; then
      echo "run $n: $f has an address not cut short" >&2; exit 1
    fi
  done
  grep -qF 'FORGED' "data$n/wordgame.log" || { echo "run $n: the refusal was not logged" >&2; cat "data$n/wordgame.log" >&2; exit 1; }
done
echo "ok: $n refused addresses logged on one line each"

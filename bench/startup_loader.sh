#!/usr/bin/env bash
# What the dynamic loader costs before main(): the shared libraries the headless game has mapped at
# its first frame (read from /proc/PID/maps while the script waits on standard input), the loader's
# own relocation time (LD_DEBUG=statistics, cycles turned into ms at the CPU's clock), and the whole
# process of `--version`, which leaves main() at once: mapping, relocation, static set-up and exit.
# Medians over RUNS runs. Lists the libraries with -v.
# usage: bench/startup_loader.sh [WORDGAME] [RUNS] [-v]
set -euo pipefail
exe=${1:-build/release/wordgame}
runs=${2:-11}
verbose=${3:-}
[ -x "$exe" ] || { echo "no game binary at $exe (build it first)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
args=(--headless --size 1080x1920 --seed 7 --data-dir "$tmp/data" --pref TutorialShown=1)

# The script reads stdin line by line, so the game sits at its first frame until "quit" arrives.
fifo="$tmp/in"
mkfifo "$fifo"
"$exe" "${args[@]}" --script - <"$fifo" >/dev/null 2>&1 &
pid=$!
exec 3>"$fifo"
printf 'frames 1\n' >&3
sleep 1
libs=$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u)
printf 'quit\n' >&3
exec 3>&-
wait $pid || true
echo "shared libraries mapped at the first frame: $(echo "$libs" | grep -c .)"
[ "$verbose" = -v ] && echo "$libs" | sed 's/^/  /'

mhz=$(awk -F: '/cpu MHz/ {print $2; exit}' /proc/cpuinfo)
printf 'frames 1\nquit\n' >"$tmp/one.script"
for ((i = 0; i < runs; i++)); do
  LD_DEBUG=statistics "$exe" "${args[@]}" --script "$tmp/one.script" 2>&1 >/dev/null |
    awk -v mhz="$mhz" '/total startup time in dynamic loader/ {printf "%.2f\n", $(NF-1) / (mhz * 1000)}'
done | sort -n | awk '{a[NR]=$1} END {printf "time in the loader before main(): median %.2f ms (min %.2f, max %.2f, %d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'

for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$exe" --version >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
done | sort -n | awk '{a[NR]=$1} END {printf "whole process of --version: median %.2f ms (min %.2f, max %.2f, %d runs)\n", a[int((NR+1)/2)] / 1000, a[1] / 1000, a[NR] / 1000, NR}'

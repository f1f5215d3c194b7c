#!/usr/bin/env bash
# Start-up to the first drawn frame of the main page, headless at 1080x1920, no configuration
# server: whole-process wall time, fresh and warm data folder, with and without writing the
# frame as a PNG. Prints the median and the spread of each.
# usage: bench/startup_main_page.sh [WORDGAME] [RUNS]
set -euo pipefail
exe=${1:-build/release/wordgame}
runs=${2:-21}
[ -x "$exe" ] || { echo "no game binary at $exe (build it first)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A returning player skips the first-run tutorial; a fresh one sees it over the main page.
printf 'frames 1\nexpect Main/Pages/Main active true\nquit\n' >"$tmp/draw.script"
printf 'frames 1\nexpect Main/Pages/Main active true\nscreenshot %s/shot.png\nquit\n' "$tmp" >"$tmp/png.script"

run() {  # data-dir mode script -> milliseconds
  local start end
  start=$(date +%s%N)
  "$exe" --headless --size 1080x1920 --seed 7 --data-dir "$1" --script "$2" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {printf "median %d ms (min %d, max %d, %d runs)", a[int((NR+1)/2)], a[1], a[NR], NR}'; }

for script in draw png; do
  for folder in fresh warm; do
    rm -rf "$tmp/data"
    [ $folder = warm ] && run "$tmp/data" "$tmp/$script.script" >/dev/null
    for ((i = 0; i < runs; i++)); do
      [ $folder = fresh ] && rm -rf "$tmp/data"
      run "$tmp/data" "$tmp/$script.script"
    done | median | sed "s/^/$script, $folder data folder: /"
    echo
  done
done

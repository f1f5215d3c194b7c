#!/usr/bin/env bash
# Start-up to the first frame written as a PNG, headless at 1080x1920, side by side with a
# headless Chromium drawing bench/pages/board.html (a 6x5 board and three key rows in the same
# font). The game opens its main page from a warm data folder with no configuration server.
# Runs alternate (game, browser, game, ...) so both see the same machine load; whole-process
# wall times, medians. Goal: game <= 0.2 x Chromium.
# usage: bench/startup_vs_chromium.sh [WORDGAME] [RUNS]   (default build/release/wordgame, 15)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-build/release/wordgame}
runs=${2:-15}
[ -x "$exe" ] || { echo "no game binary at $exe (build it first)" >&2; exit 2; }
browser=$(command -v chromium || command -v chromium-browser || true)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'frames 1\nexpect Main/Pages/Main active true\nscreenshot %s/game.png\nquit\n' "$tmp" >"$tmp/png.script"
game() { "$exe" --headless --size 1080x1920 --seed 7 --data-dir "$tmp/data" --script "$tmp/png.script" "$@" >/dev/null 2>&1; }
chrome() {
    "$browser" --headless --no-sandbox --window-size=1080,1920 --screenshot="$tmp/chromium.png" \
        "file://$here/pages/board.html" >/dev/null 2>&1
}
ms() {  # command -> wall milliseconds
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)], a[1], a[NR]}'; }

# The warm-up run leaves the data folder of a returning player, who is past the first-run tutorial.
game --pref TutorialShown=1 || { echo "the game failed to start (see $exe --headless ...)" >&2; exit 1; }
[ -s "$tmp/game.png" ] || { echo "the game wrote no screenshot" >&2; exit 1; }
: >"$tmp/game.ms"
: >"$tmp/chromium.ms"
if [ -n "$browser" ]; then chrome; fi  # warms the browser's caches too
for ((i = 0; i < runs; i++)); do
    ms game >>"$tmp/game.ms"
    if [ -n "$browser" ]; then ms chrome >>"$tmp/chromium.ms"; fi
done
read -r g gmin gmax < <(median <"$tmp/game.ms")
echo "game:     median $g ms (min $gmin, max $gmax, $runs runs)"
if [ -z "$browser" ]; then
    echo "chromium: not installed, no ratio (apt-get install chromium)"
    exit 0
fi
[ -s "$tmp/chromium.png" ] || { echo "chromium wrote no screenshot" >&2; exit 1; }
read -r c cmin cmax < <(median <"$tmp/chromium.ms")
echo "chromium: median $c ms (min $cmin, max $cmax, $runs runs)"
awk -v g="$g" -v c="$c" 'BEGIN {printf "ratio %.3f, goal <= 0.2 (%s)\n", g / c, g <= 0.2 * c ? "met" : "not met"}'

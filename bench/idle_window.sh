#!/usr/bin/env bash
# What an idle window costs: CPU-seconds per second of the game in a window under Xvfb
# (1080x1920, no GPU), settled on the main page, next to headed Chromium showing
# bench/pages/board.html (where /usr/bin/chromium is installed), and their ratio. Then that the
# game still animates at the display's rate: where xdotool is installed, a round's first guess
# typed into the window (the page slide and the flips: frames drawn per second while they move,
# from the game's log) with the idle CPU after it; and the engine's test scene, a tile spinning
# for good, for a continuous animation.
# usage: bench/idle_window.sh [WORDGAME] [SECONDS]
set -euo pipefail
exe=${1:-build/release/wordgame}
seconds=${2:-10}
settle=4
page=$(cd "$(dirname "$0")" && pwd)/pages/board.html
[ -x "$exe" ] || { echo "no game binary at $exe (build it first)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: nothing to measure" >&2; exit 2; }
tmp=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT

# A display of its own, so a desktop or another run is never measured.
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$tmp/display")"

# CPU ticks (user + system) of every process in session $1: a browser is several processes.
ticks() {
    local sum=0 f line
    local -a v
    for f in /proc/[0-9]*/stat; do
        { read -r line <"$f"; } 2>/dev/null || continue  # gone meanwhile
        # After the command name: state ppid pgrp session ..., utime and stime 12th and 13th.
        read -ra v <<<"${line##*) }"
        [ "${v[3]}" = "$1" ] && sum=$((sum + v[11] + v[12]))
    done
    echo "$sum"
}
# CPU-seconds per second of session $1 over `seconds`.
cpu_rate() {
    local a b
    a=$(ticks "$1")
    sleep "$seconds"
    b=$(ticks "$1")
    awk -v d=$((b - a)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.3f", d / hz / s }'
}
# Starts a program in a session of its own (setsid: its pid is the session id).
launch() {
    setsid "$@" >>"$tmp/out.log" 2>&1 &
    pids+=($!)
    echo $!
}
stop() {
    kill -- "-$1" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
}
rate_lines() { grep -o 'Animated for .*' "$1" | sed 's/^/    /' || echo "    (the log names no runs of frames)"; }

game=(--size 1080x1920 --seed 7 --pref TutorialShown=1)

echo "idle window, ${seconds} s under Xvfb at 1080x1920 after ${settle} s to settle"
sid=$(launch "$exe" "${game[@]}" --data-dir "$tmp/game")
sleep "$settle"
game_idle=$(cpu_rate "$sid")
echo "  game, main page:     $game_idle CPU-s/s"

chromium_idle=""
if [ -x /usr/bin/chromium ]; then
    sid_c=$(launch /usr/bin/chromium --no-sandbox --user-data-dir="$tmp/chromium" --no-first-run \
        --no-default-browser-check --disable-extensions --window-position=0,0 --window-size=1080,1920 \
        --app="file://$page")
    sleep "$settle"
    chromium_idle=$(cpu_rate "$sid_c")
    stop "$sid_c"
    echo "  chromium, board page: $chromium_idle CPU-s/s"
    awk -v g="$game_idle" -v c="$chromium_idle" 'BEGIN {
        if (c > 0) printf "  ratio game/chromium: %.2f\n", g / c; else print "  ratio: chromium used no measurable CPU" }'
else
    echo "  chromium: not installed (/usr/bin/chromium), no comparison"
fi

if command -v xdotool >/dev/null; then
    # The start button, then a word from the valid list typed on the physical keyboard.
    word=$(sed -n 1p "$(dirname "$0")/../assets/words/valid.txt")
    xdotool mousemove 540 920 click 1
    sleep 1.5
    xdotool type --delay 100 "$word"
    xdotool key Return
    sleep "$settle"
    after=$(cpu_rate "$sid")
    stop "$sid"
    echo "a round's first guess ($word), typed into the window:"
    rate_lines "$tmp/game/wordgame.log"
    echo "  idle on the game page after it: $after CPU-s/s"
else
    stop "$sid"
    echo "a round's flips: xdotool is not installed, skipped"
fi

sid=$(launch "$exe" --size 1080x1920 --scene test --data-dir "$tmp/test")
sleep "$settle"
spinning=$(cpu_rate "$sid")
stop "$sid"
echo "test scene, a tile spinning: $spinning CPU-s/s"
closed=$(grep -o 'Window closed after .*' "$tmp/test/wordgame.log" || true)
echo "    $closed"
if [[ $closed =~ after\ ([0-9.]+)\ s:.*\ ([0-9]+)\ drawn ]]; then
    awk -v s="${BASH_REMATCH[1]}" -v n="${BASH_REMATCH[2]}" 'BEGIN { printf "    %.1f drawn per second\n", n / s }'
fi

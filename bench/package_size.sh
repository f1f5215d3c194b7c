#!/usr/bin/env bash
# What a player downloads: the stripped binary plus every run-time asset the install ships
# (cmake --install into a temporary prefix), against the 2.2 MiB goal. Lists the largest files.
# usage: bench/package_size.sh [BUILD_DIR] [TOP]   (default build/release, 12 largest)
set -euo pipefail
build=${1:-build/release}
top=${2:-12}
goal=$((22 * 1024 * 1024 / 10))
[ -x "$build/wordgame" ] || { echo "no game binary in $build (build it first)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp" >/dev/null
strip -o "$tmp/wordgame.stripped" "$tmp/bin/wordgame"
rm "$tmp/bin/wordgame"
mv "$tmp/wordgame.stripped" "$tmp/bin/wordgame"
list() { find "$tmp" -type f -printf '%s %P\n'; }
total=$(list | awk '{s += $1} END {print s}')
bin=$(stat -c %s "$tmp/bin/wordgame")
echo "largest files:"
list | sort -rn | head -n "$top" | awk '{printf "  %9d  %s\n", $1, $2}'
printf 'binary (stripped) %d B, assets %d B\n' "$bin" $((total - bin))
awk -v t="$total" -v g="$goal" 'BEGIN {printf "total %d B = %.2f MiB, goal 2.20 MiB: %.2f of it (%s)\n",
    t, t / 1048576, t / g, t <= g ? "met" : "not met"}'

#!/usr/bin/env bash
# The window (under Xvfb) and the headless mode draw the same picture of the test scene.
# usage: window_matches_headless.sh WORDGAME OUTDIR
set -euo pipefail
exe=$(realpath "$1"); out=$2
here=$(dirname "$(realpath "$0")")
rm -rf "$out"; mkdir -p "$out"; cd "$out"
cat >shot.script <<'SCRIPT'
frames 20
click Test/Button
frames 10
screenshot shot.png
SCRIPT
common=(--scene test --size 540x960 --seed 3 --clock 2026-03-01T09:00:00)
"$exe" --headless --data-dir "$out/h" "${common[@]}" --script shot.script
mv shot.png headless.png
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$exe" --data-dir "$out/w" "${common[@]}" --script shot.script
mv shot.png window.png
# Equal pictures could both be blank: the window must show the turning tile, the button and the
# backdrop.
python3 "$here/check_png.py" window.png --box 240,338,10,10:#5cc94a --box 20,300,40,40:#1a1d4e \
  --box 175,700,40,8:#4fbd3f
python3 "$here/compare_png.py" headless.png window.png

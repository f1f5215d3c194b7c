#!/usr/bin/env bash
# The rects `dump` gives are where the objects are drawn: a test that taps by them (the browser
# tests do) lands on them. Checked on the screenshot at window sizes of other scales and shapes.
# usage: dump_rects.sh WORDGAME OUTDIR
set -euo pipefail
exe=$(realpath "$1"); out=$2
here=$(dirname "$(realpath "$0")")
rm -rf "$out"; mkdir -p "$out"; cd "$out"
cat >rects.script <<'SCRIPT'
frames 30
dump main.json
screenshot main.png
click Main/Pages/Main/Start
wait 1
dump game.json
screenshot game.png
SCRIPT
for size in 450x800 540x960 720x960 600x1200; do
  mkdir -p "$size"
  (cd "$size" && "$exe" --headless --data-dir "$out/$size/data" --seed 7 --clock 2026-03-01T09:00:00 \
    --pref TutorialShown=1 --size "$size" --script ../rects.script >stdout 2>stderr) ||
    { echo "$size: the run failed" >&2; cat "$size/stderr" >&2; exit 1; }
  # A box inside each object, in its own colour: the start button's face left of its caption,
  # the first tile's middle (empty, brown), a key's face above its letter (white).
  boxes=$(python3 - "$size" <<'PY'
import json, sys
size = sys.argv[1]
w, h = (float(v) for v in size.split("x"))
def rects(name):
    j = json.load(open(f"{size}/{name}.json", encoding="utf-8"))
    if j["screen"] != [w, h]:
        sys.exit(f"{size}: dump says the screen is {j['screen']}")
    return {o["path"]: o["rect"] for o in j["objects"] if "rect" in o}
def box(r, fx, fy, fw, fh, colour):
    x, y, rw, rh = r
    return f"{round(x + fx * rw)},{round(y + fy * rh)},{max(1, round(fw * rw))},{max(1, round(fh * rh))}:{colour}"
main, game = rects("main"), rects("game")
print("main.png", box(main["Main/Pages/Main/Start"], 0.08, 0.35, 0.15, 0.3, "#4fbd3f"))
print("game.png", box(game["Main/Pages/Game/Board/Tile0_4"], 0.35, 0.35, 0.3, 0.3, "#8b5a3c"),
      box(game["Main/Pages/Game/Keyboard/Row2/ب"], 0.2, 0.08, 0.6, 0.12, "#ffffff"))
PY
  )
  while read -r png rest; do
    args=()
    for b in $rest; do args+=(--box "$b"); done
    python3 "$here/check_png.py" "$size/$png" "${args[@]}" >&2 ||
      { echo "$size: $png does not show the objects where dump puts them" >&2; exit 1; }
  done <<<"$boxes"
done
echo "ok: dump rects match the drawn objects at every size"

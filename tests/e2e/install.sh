#!/usr/bin/env bash
# Installs the build into a temporary prefix as a Linux game and plays a short round with the
# installed binary: it must find its assets under PREFIX/share/wordgame from its own location.
# usage: install.sh BUILD_DIR OUTDIR
set -euo pipefail
build=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"; cd "$out"
prefix=$PWD/prefix
cmake --install "$build" --prefix "$prefix" >install.log

for f in bin/wordgame share/applications/wordgame.desktop share/icons/hicolor/scalable/apps/wordgame.svg \
  share/wordgame/data/sounds.json share/wordgame/words/valid.txt share/wordgame/art/sprites.json \
  share/wordgame/art/panel.png share/wordgame/sounds/click.wav; do
  [ -e "$prefix/$f" ] || { echo "install lacks $f" >&2; exit 1; }
done
grep -q '^Exec=wordgame$' "$prefix/share/applications/wordgame.desktop" || { echo "desktop entry has no Exec" >&2; exit 1; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/wordgame.desktop"; fi

cat >play.script <<'SCRIPT'
frames 30
expect game musicPlaying true
click Main/Pages/Main/Start
wait 0.5
type لوبیا
key enter
expect game row 1
screenshot installed.png
quit
SCRIPT
"$prefix/bin/wordgame" --headless --data-dir "$out/data" --seed 7 --size 540x960 --pref TutorialShown=1 \
  --script play.script >stdout.txt 2>stderr.txt || { cat stderr.txt >&2; exit 1; }
grep -qF "Assets: $prefix/share/wordgame" stderr.txt || { echo "the installed game did not run from its own assets" >&2; cat stderr.txt >&2; exit 1; }
if grep -q "Asset not found" stderr.txt; then echo "the installed game misses assets" >&2; grep "Asset not found" stderr.txt >&2; exit 1; fi
python3 "$(dirname "$(realpath "$0")")/check_png.py" installed.png >&2
echo "ok: installed into $prefix"

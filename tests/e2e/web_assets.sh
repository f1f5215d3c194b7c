#!/usr/bin/env bash
# The browser's /assets (staged by cmake/WebStageAssets.cmake into the .data) must hold exactly
# what the installed game has under share/wordgame, whose completeness e2e.install checks: no
# SVG sources or desktop files to download, no generated art or sound missing, nothing stale.
# usage: web_assets.sh SOURCE_DIR BUILD_DIR OUTDIR
set -euo pipefail
src=$(realpath "$1"); build=$(realpath "$2"); out=$3
rm -rf "$out"; mkdir -p "$out"; cd "$out"
cmake --install "$build" --prefix "$PWD/prefix" >install.log

# A file left from an earlier staging (a sound renamed since) must not reach the .data.
mkdir -p stage/sounds
echo stale >stage/sounds/renamed_long_ago.wav
cmake -DSOURCE="$src/assets" -DGENERATED="$build/assets" -DOUT="$PWD/stage" \
  -P "$src/cmake/WebStageAssets.cmake"

if ! diff -r prefix/share/wordgame stage >diff.txt; then
  echo "the browser's assets differ from the installed game's:" >&2
  cat diff.txt >&2
  exit 1
fi
echo "ok: $(find stage -type f | wc -l) files staged as installed"

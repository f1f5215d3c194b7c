#!/usr/bin/env bash
# Every bad command-line value ends the real binary with status 2 and a line naming the option,
# before anything is written: a fresh data folder is not even made, an existing store keeps its
# bytes (a --pref before a bad --clock included).
# usage: bad_options.sh WORDGAME OUTDIR
set -euo pipefail
exe=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"; cd "$out"
printf 'quit\n' >ok.script
mkdir folder.script

# A store with one value, as a finished run leaves it.
"$exe" --headless --data-dir kept --pref Kept=1 --script ok.script 2>/dev/null
sum() { find kept -type f -name 'preferences*' -exec sha256sum {} + | sort; }
before=$(sum)

failures=0
rows=0
check() {  # check WANT_IN_STDERR ARGS...
  local want=$1; shift
  rows=$((rows + 1))
  local status=0
  rm -rf fresh
  "$exe" --headless --data-dir fresh "$@" >stdout.txt 2>stderr.txt </dev/null || status=$?
  local why=
  [ "$status" -eq 2 ] || why="status $status, not 2"
  grep -qF -- "$want" stderr.txt || why="$why; standard error lacks '$want'"
  [ ! -e fresh ] || why="$why; the data folder was made"
  status=0
  "$exe" --headless --data-dir kept --pref Kept=2 "$@" >/dev/null 2>&1 </dev/null || status=$?
  [ "$status" -eq 2 ] || why="$why; status $status over the kept store"
  [ "$(sum)" = "$before" ] || why="$why; the kept store changed"
  # A data folder that exists but is empty stays empty.
  mkdir -p empty
  "$exe" --headless --data-dir empty "$@" >/dev/null 2>&1 </dev/null || true
  [ -z "$(ls -A empty)" ] || why="$why; files appeared in an empty data folder: $(ls -A empty | tr '\n' ' ')"
  if [ -n "$why" ]; then
    echo "FAIL $*: ${why#; }" >&2
    sed 's/^/  | /' stderr.txt >&2
    failures=$((failures + 1))
  fi
}

# One row per bad value: what standard error must hold, then the arguments.
mkdir -p "odd ‌dir 'و' \"q\""
touch afile
while IFS= read -r row; do
  [ -n "$row" ] && [ "${row#\#}" = "$row" ] || continue
  eval "check $row"
done <<'TABLE'
"--scene" --scene nosuch --script ok.script
"--scene" --scene TEST --script ok.script
"--seed" --seed '' --script ok.script
"--seed" --seed -1 --script ok.script
"--seed" --seed +5 --script ok.script
"--seed" --seed 0x10 --script ok.script
"--seed" --seed 99999999999999999999999 --script ok.script
"--size" --size 100x100junk --script ok.script
"--size" --size 0x0 --script ok.script
"--size" --size 8193x100 --script ok.script
"--size" --size 1080X1920 --script ok.script
"--size" --size ۱۰۸۰x۱۹۲۰ --script ok.script
"--notch" --notch 1,2junk --script ok.script
"--notch" --notch -1,0 --script ok.script
"--notch" --notch 400,400 --size 450x800 --script ok.script
"--pref" --pref KEY=4294967296 --script ok.script
"--pref" --pref =5 --script ok.script
"--pref" --pref KEY=1.5 --script ok.script
"--pref" --pref KEY --script ok.script
"--clock" --pref Early=5 --clock yesterday --script ok.script
"--clock" --clock 2026-02-30T09:00:00 --script ok.script
"--clock" --clock '' --script ok.script
"--ads" --ads sometimes --script ok.script
"--ads" --ads '' --script ok.script
"--data-dir" --script ok.script --data-dir ''
"cannot create the data folder" --script ok.script --data-dir afile
"cannot create the data folder" --script ok.script --data-dir afile/sub
"is a folder" --script folder.script
"is a folder" --script "odd ‌dir 'و' \"q\""
"cannot be read" --script no-such.script
"cannot be read" --script "no such ‌'و' \"q\".script"
"cannot be read" --script ../../no/such/../x.script
"--script" --script ''
"--headless needs --script" --pref A=1
"unknown option" --frobnicate --script ok.script
"unknown option" --headless=1 --script ok.script
"unknown option extra" --script ok.script --version extra
# Every option that takes a value, given none (last on the line).
"--data-dir needs a value" --script ok.script --data-dir
"--script needs a value" --script
"--size needs a value" --script ok.script --size
"--seed needs a value" --script ok.script --seed
"--clock needs a value" --script ok.script --clock
"--config-url needs a value" --script ok.script --config-url
"--ads needs a value" --script ok.script --ads
"--pref needs a value" --script ok.script --pref
"--notch needs a value" --script ok.script --notch
"--scene needs a value" --script ok.script --scene
TABLE

# The store the checks never touched still opens with its own value.
printf 'prefs kept.json\nquit\n' | "$exe" --headless --data-dir kept --script - >/dev/null 2>&1
grep -q '"Kept": 1' kept.json || { echo "the kept store lost its value" >&2; cat kept.json >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures bad command lines were not refused cleanly" >&2; exit 1; }
echo "ok: all $rows bad command lines refused with status 2, nothing written"

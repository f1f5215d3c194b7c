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
check() {  # check WANT_IN_STDERR ARGS...
  local want=$1; shift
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
  if [ -n "$why" ]; then
    echo "FAIL $*: ${why#; }" >&2
    sed 's/^/  | /' stderr.txt >&2
    failures=$((failures + 1))
  fi
}

check "--scene" --scene nosuch --script ok.script
check "--seed" --seed '' --script ok.script
check "--seed" --seed -1 --script ok.script
check "--seed" --seed 99999999999999999999999 --script ok.script
check "--size" --size 100x100junk --script ok.script
check "--notch" --notch 1,2junk --script ok.script
check "--pref" --pref KEY=4294967296 --script ok.script
check "--clock" --pref Early=5 --clock yesterday --script ok.script
check "--ads" --ads sometimes --script ok.script
check "is a folder" --script folder.script
check "cannot be read" --script no-such.script
check "--headless needs --script" --pref A=1
check "unknown option" --frobnicate --script ok.script

# The store the checks never touched still opens with its own value.
printf 'prefs kept.json\nquit\n' | "$exe" --headless --data-dir kept --script - >/dev/null 2>&1
grep -q '"Kept": 1' kept.json || { echo "the kept store lost its value" >&2; cat kept.json >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures bad command lines were not refused cleanly" >&2; exit 1; }
echo "ok: every bad value refused with status 2, nothing written"

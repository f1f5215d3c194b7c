#!/usr/bin/env bash
# Runs one e2e script against the real binary, headless, in a fresh data folder.
# usage: run_script.sh WORDGAME SCRIPT OUTDIR
# A script may open with directives (comment lines starting with "#!"):
#   #! args: ...       more command-line options (e.g. --scene test --size 540x960)
#   #! exit: N         the exit status the run must end with (default 0)
#   #! stderr: TEXT    text the standard error output must contain
#   #! runs: N         run the script N times over the same data folder (relaunches)
#   #! then: FILE ...  after that, run FILE (beside the script) over the same data folder, with
#                      any further options: a relaunch that checks something else; may repeat
#   #! first-run: yes  show the first-run tutorial (by default it counts as seen already)
#   #! png: FILE ARGS  what screenshot FILE must show, as check_png.py options (--box ...);
#                      in the script or any of its `then` files; may repeat
# Every PNG the scripts write with `screenshot` must exist, be a real PNG and not be blank.
set -euo pipefail
exe=$(realpath "$1"); script=$(realpath "$2"); out=$3
here=$(dirname "$(realpath "$0")")
rm -rf "$out"; mkdir -p "$out"; cd "$out"

args=(); first_run=no; want_exit=0; want_stderr=(); runs=1; scripts=(); extra=()
while IFS= read -r line; do
  case "$line" in
    '#! args:'*) read -r -a more <<<"${line#'#! args:'}"; args+=("${more[@]}") ;;
    '#! first-run:'*) first_run=$(echo "${line#'#! first-run:'}" | tr -d ' ') ;;
    '#! exit:'*) want_exit=$(echo "${line#'#! exit:'}" | tr -d ' ') ;;
    '#! stderr:'*) s=${line#'#! stderr:'}; want_stderr+=("${s# }") ;;
    '#! runs:'*) runs=$(echo "${line#'#! runs:'}" | tr -d ' ') ;;
    '#! then:'*)
      read -r -a more <<<"${line#'#! then:'}"
      scripts+=("$(dirname "$script")/${more[0]}"); extra+=("${more[*]:1}") ;;
  esac
done <"$script"
[ "$first_run" = yes ] || args=(--pref TutorialShown=1 "${args[@]}")
for ((i = 1; i <= runs; i++)); do scripts=("$script" "${scripts[@]}"); extra=("" "${extra[@]}"); done

status=0; i=0
for run in "${scripts[@]}"; do
  read -r -a more <<<"${extra[$i]}"
  i=$((i + 1))
  set +e
  "$exe" --headless --data-dir "$out/data" --seed 7 --clock 2026-03-01T09:00:00 "${args[@]}" "${more[@]}" \
    --script "$run" >"$out/stdout.$i" 2>"$out/stderr.$i"
  status=$?
  set -e
  if [ "$status" -ne "$want_exit" ]; then
    echo "run $i ($(basename "$run")) ended with status $status, expected $want_exit" >&2
    cat "$out/stderr.$i" >&2
    exit 1
  fi
done

for s in "${want_stderr[@]}"; do
  if ! grep -qF -- "$s" "$out/stderr.$i"; then
    echo "standard error lacks: $s" >&2
    cat "$out/stderr.$i" >&2
    exit 1
  fi
done

# Screenshots: each file named by a `screenshot` line must be a PNG that shows what it must.
declare -A png_checks=()
while IFS= read -r line; do
  read -r -a more <<<"${line#'#! png:'}"
  png_checks[${more[0]}]+=" ${more[*]:1}"
done < <(grep -h '^#! png:' "${scripts[@]}" || true)
{ grep -hE '^[[:space:]]*screenshot[[:space:]]' "${scripts[@]}" || true; } | awk '{print $2}' | sort -u >shots.txt
while read -r png; do
  [ -f "$png" ] || { echo "screenshot $png was not written" >&2; exit 1; }
  head -c 8 "$png" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a$' ||
    { echo "screenshot $png is not a PNG" >&2; exit 1; }
  read -r -a checks <<<"${png_checks[$png]:-}"
  python3 "$here/check_png.py" "$png" "${checks[@]}" >&2 || { echo "screenshot $png lacks what it must show" >&2; exit 1; }
  unset "png_checks[$png]"
done <shots.txt
for png in "${!png_checks[@]}"; do
  echo "a png check names $png, which no screenshot line writes" >&2
  exit 1
done
echo "ok: $(basename "$script") ($i run(s), status $status)"

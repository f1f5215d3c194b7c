#!/usr/bin/env bash
# The libraries a headless game maps by its first frame: none of the sound decoders' or the HTTP
# library's. libcurl comes in only once a configuration server is asked, and then the request
# runs through it like before.
# usage: libraries_at_start.sh WORDGAME OUTDIR
set -euo pipefail
exe=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"; cd "$out"
game=
cleanup() {
  exec 4>&- 2>/dev/null || true
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
}
trap cleanup EXIT

# The script comes through a pipe kept open, so the game waits at its first frame while we look.
maps_at_first_frame() {  # name, extra options...
  local name=$1; shift
  rm -f "$name.fifo" "$name.prefs"
  mkfifo "$name.fifo"
  "$exe" --headless --data-dir "$out/$name" --seed 7 --pref TutorialShown=1 "$@" --script - \
    <"$name.fifo" >"$name.stdout" 2>"$name.stderr" &
  game=$!
  exec 4>"$name.fifo"
  printf 'frames 1\nprefs %s\n' "$out/$name.prefs" >&4
  for _ in $(seq 100); do [ -s "$name.prefs" ] && break; sleep 0.1; done
  [ -s "$name.prefs" ] || { echo "$name: the first frame did not come" >&2; cat "$name.stderr" >&2; exit 1; }
  # The library is opened beside the frame loop; give it a moment before looking.
  sleep "${WAIT:-0}"
  cp "/proc/$game/maps" "$name.maps"
  printf 'frames 1\nquit\n' >&4
  exec 4>&-
  wait "$game" || { echo "$name: the game failed" >&2; cat "$name.stderr" >&2; exit 1; }
  game=
}

maps_at_first_frame plain
for lib in libcurl libSDL2_mixer libfluidsynth libmodplug libldap librtmp libssh2 libgssapi_krb5; do
  if grep -q "/$lib[.-]" plain.maps; then
    echo "$lib is mapped at the first frame without any request" >&2
    exit 1
  fi
done

# Port 9 on loopback is closed: the request fails, but only after libcurl was opened for it.
WAIT=1 maps_at_first_frame asked --config-url http://127.0.0.1:9/config.json
grep -q "/libcurl[.-]" asked.maps || { echo "libcurl was not opened for the request" >&2; exit 1; }
# Something else under libcurl's name: a warning, a failed fetch, and the game goes on to its main page.
mkdir -p fake_lib
ln -sf "$(realpath /usr/lib/x86_64-linux-gnu/libz.so.1 2>/dev/null || echo /lib/x86_64-linux-gnu/libz.so.1)" fake_lib/libcurl.so.4
printf 'wait 2\nexpect game scene Main\nexpect Main/Pages/Main active true\nquit\n' >fake.script
LD_LIBRARY_PATH="$out/fake_lib" "$exe" --headless --data-dir "$out/fake" --seed 7 --pref TutorialShown=1 \
  --config-url http://127.0.0.1:9/config.json --script fake.script >fake.stdout 2>fake.stderr ||
  { echo "the game without a usable libcurl failed" >&2; cat fake.stderr >&2; exit 1; }
grep -q "Network library unavailable" fake.stderr ||
  { echo "no warning about the unusable libcurl" >&2; cat fake.stderr >&2; exit 1; }

echo "ok: $(awk '$6 ~ /\.so/ {print $6}' plain.maps | sort -u | wc -l) libraries at the first frame"

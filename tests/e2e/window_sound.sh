#!/usr/bin/env bash
# A window's sound reaches the device: under Xvfb with SDL's disk driver (a file as the sound
# card), the mixer's output holds the music and the start button's click, not silence.
# usage: window_sound.sh WORDGAME OUTDIR        (exits 77, a skip, without xvfb-run or python3)
set -euo pipefail
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: no python3"; exit 77; }
exe=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"; cd "$out"
printf 'frames 30\nclick Main/Pages/Main/Start\nwait 1\nquit\n' >sound.script
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/device.raw" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$exe" --data-dir "$out/data" --size 540x960 --seed 7 --pref TutorialShown=1 --script sound.script \
  >stdout 2>stderr || { echo "the window run failed" >&2; cat stderr >&2; exit 1; }
grep -q "Audio: sound device open" stderr || { echo "the disk sound device did not open" >&2; cat stderr >&2; exit 1; }
# The disk driver writes 16-bit stereo; a tenth of a second that is not silent is enough.
python3 - device.raw <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
tenth = 4410 * 2
loud = [i for i in range(0, len(samples) - tenth, tenth)
        if max(abs(s) for s in samples[i:i + tenth]) > 1000]
print("device output: %.2f s, %d loud tenths" % (len(samples) / 2 / 44100, len(loud)))
sys.exit(0 if len(loud) >= 2 else 1)
PY

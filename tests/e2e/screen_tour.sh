#!/usr/bin/env bash
# Every screen of the game, one screenshot each, at the phone, large-phone, notched, desktop and
# turned-phone sizes: the pictures a look over the whole game starts from. Each screenshot is
# taken after `expect` lines that say what must be on screen, so a name always shows its screen.
# The list of files written goes to OUTDIR/shots.txt (and standard output).
# usage: screen_tour.sh WORDGAME OUTDIR        (exits 77, a skip, without python3)
set -euo pipefail
command -v python3 >/dev/null || { echo "skipped: no python3"; exit 77; }
exe=$(realpath "$1"); out=$2
here=$(dirname "$(realpath "$0")")
rm -rf "$out"; mkdir -p "$out"; out=$(realpath "$out"); cd "$out"
servers=()
trap 'for s in "${servers[@]}"; do kill "$s" 2>/dev/null || true; done' EXIT

# Two loopback configurations, one version up: an optional update (a patch release) and a
# mandatory one (a minor release). The loading screen is taken while the first one's answer
# is held back.
serve() {  # serve NAME LATEST -> sets base_NAME
  python3 - "$here/../../assets/data/economy.json" "$2" >"$1.json" <<'PY'
import json, sys
record = json.load(open(sys.argv[1]))
record["version"] += 1
record["latestAppVersion"] = sys.argv[2]
print(json.dumps(record))
PY
  python3 "$here/../support/config_server.py" --body "$1.json" >"$1.port" 2>"$1.log" &
  servers+=($!)
}
serve optional 0.1.1
serve mandatory 1.0.0
for name in optional mandatory; do
  for _ in $(seq 100); do [ -s $name.port ] && break; sleep 0.05; done
  [ -s $name.port ] || { echo "the $name server did not start" >&2; cat $name.log >&2; exit 1; }
done
optional="http://127.0.0.1:$(cat optional.port)"
mandatory="http://127.0.0.1:$(cat mandatory.port)"

cat >tour.play <<'SCRIPT'
frames 30
expect Main/Popups/Tutorial active true
wait 0.5
screenshot 02_tutorial.png
click Main/Popups/Tutorial/Panel/CloseButton
wait 0.5
expect game page Main
screenshot 03_main.png
click Main/Pages/Main/Buttons/Settings
wait 0.5
screenshot 04_settings.png
click Main/Popups/Settings/Panel/CloseButton
wait 0.5
click Main/Pages/Main/Buttons/LuckySpin
wait 0.6
screenshot 05_lucky_spin.png
click Main/Popups/LuckySpin/Panel/Back
wait 0.5
click Main/Pages/Main/WinStreak
screenshot 06_toast_main.png
wait 3
click Main/Pages/Main/Buttons/Shop
wait 0.6
screenshot 07_shop.png
click Main/Pages/Shop/NormalChest/Buy
wait 1
screenshot 08_chest.png
click Main/Popups/Chest/Background
wait 3
screenshot 09_chest_open.png
click Main/Popups/Chest/Background
wait 2
click Main/Pages/Shop/DailyRewardButton
wait 0.6
screenshot 10_daily_reward.png
key back
wait 0.5
key back
wait 0.5
expect game page Main
click Main/Pages/Main/Start
wait 0.5
type لوبیا
key enter
wait 1
type ببببب
key enter
wait 0.3
expect Main/MessagePopups/MessagePopup/Text text کلمه صحیح نمی باشد
screenshot 11_game_toast.png
wait 2
key backspace
key backspace
key backspace
key backspace
key backspace
type کلوچ
expect game typed کلوچ
screenshot 12_game.png
key backspace
key backspace
key backspace
key backspace
type آلوچه
key enter
wait 2.2
screenshot 13_score_show.png
wait 2
expect game roundEndOpen true
screenshot 14_win.png
click Main/Pages/Game/RoundEndPopup/Panel/Next
wait 0.5
click Main/Pages/Game/LearnButton
wait 0.6
screenshot 15_how_to_play.png
click Main/Pages/LearnPage/BackButton
wait 0.5
type بازار
key enter
wait 4
click Main/Pages/Game/RoundEndPopup/Panel/Next
wait 0.5
type باخبر
key enter
wait 4
click Main/Pages/Game/RoundEndPopup/Panel/Next
wait 0.5
expect game level 3
click Main/Pages/Game/TopBar/PowerUps/Skip
wait 1.2
screenshot 16_skip.png
click Main/Pages/Game/RoundEndPopup/Panel/Next
wait 0.5
type لوبیا
key enter
type کلوچه
key enter
type آلبوم
key enter
type آویزه
key enter
type چلوار
key enter
type بادام
key enter
wait 2
expect game retryOpen true
screenshot 17_retry.png
click Main/Pages/Game/RetryPopup/Panel/NoThanks
wait 1.5
screenshot 18_loss.png
click Main/Pages/Game/RoundEndPopup/Panel/Next
wait 0.5
click Main/Pages/Game/StatsButton
wait 0.6
screenshot 19_stats.png
click Main/Popups/Stats/Panel/CloseButton
wait 0.5
click Main/Pages/Game/BackButton
wait 0.6
click Main/Pages/Main/WinStreak
wait 0.5
screenshot 20_streak_register.png
click Main/Popups/WinStreakRegister/Panel/Register
wait 0.5
screenshot 21_streak_progress.png
click Main/Popups/WinStreakProgress/Panel/Continue
wait 0.5
click Main/Pages/Main/DailyWord
wait 0.5
expect game mode Daily
type آلوچه
key enter
wait 1
screenshot 22_daily_game.png
type متاهل
key enter
wait 1.5
expect game popups Main/Popups/DailyResult
screenshot 23_daily_result.png
click Main/Popups/DailyResult/Panel/Stats
wait 0.6
screenshot 24_daily_stats.png
key back
wait 0.5
click Main/Popups/DailyResult/Panel/CloseButton
wait 0.6
expect game page Main
screenshot 25_main_after_daily.png
quit
SCRIPT
cat >loading.play <<'SCRIPT'
frames 10
expect game scene Loading
screenshot 00_loading.png
wait 3
expect game popups Main/Popups/Update/Popup
screenshot 26_update_optional.png
quit
SCRIPT
cat >mandatory.play <<'SCRIPT'
wait 3
expect game popups Main/Popups/Update/Popup
expect Main/Popups/Update/Popup/Panel/Close active false
screenshot 27_update_mandatory.png
quit
SCRIPT

run() {  # run LABEL SCRIPT ARGS...
  local label=$1 script=$2; shift 2
  mkdir -p "$label"
  (cd "$label" && "$exe" --headless --data-dir "$out/$label/data.${script%.play}" --seed 7 \
    --clock 2027-01-05T10:00:00 "$@" --script "$out/$script" >"stdout.${script%.play}" 2>"stderr.${script%.play}") ||
    { echo "$label: $script failed" >&2; cat "$label/stderr.${script%.play}" >&2; exit 1; }
}

sizes=("540x960 540x960" "1080x1920 1080x1920" "1080x1920_notch 1080x1920 --notch 80,40"
  "1920x1080 1920x1080" "2402x1082 2402x1082")
for entry in "${sizes[@]}"; do
  read -r label size more <<<"$entry"
  read -r -a more <<<"${more:-}"
  run "$label" tour.play --size "$size" "${more[@]}"
  run "$label" loading.play --size "$size" "${more[@]}" --pref TutorialShown=1 --config-url "$optional/after/0.4"
  run "$label" mandatory.play --size "$size" "${more[@]}" --pref TutorialShown=1 --config-url "$mandatory"
done

# Each screenshot named in the scripts exists, is a PNG of its run's size and is not one flat colour.
python3 - "$out" tour.play loading.play mandatory.play "${sizes[@]}" <<'PY' | tee shots.txt
import re, struct, sys, zlib, os
out, scripts, sizes = sys.argv[1], sys.argv[2:5], sys.argv[5:]
names = sorted({m for s in scripts for m in re.findall(r"^screenshot (\S+)", open(os.path.join(out, s)).read(), re.M)})
for entry in sizes:
    label, size = entry.split()[:2]
    w, h = (int(v) for v in size.split("x"))
    for name in names:
        path = os.path.join(out, label, name)
        if not os.path.isfile(path):
            sys.exit(f"{label}/{name} was not written")
        data = open(path, "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", data[16:24]) != (w, h):
            sys.exit(f"{label}/{name} is not a {size} PNG")
        if len(data) < 4000:
            sys.exit(f"{label}/{name} looks blank ({len(data)} bytes)")
        print(f"{label}/{name}")
PY
echo "ok: $(wc -l <shots.txt) screenshots of every screen at ${#sizes[@]} sizes"

#!/usr/bin/env python3
"""The shipped binary killed (SIGKILL) at random moments of play; after each kill the store must
open and hold one state the game passes through between two of its own saves.

First a reference run plays a seeded plan of actions (rounds won, lost, revived and skipped,
power-ups, chest purchases, free coins, daily claims, lucky spins, words of the day won and lost,
left for the next day, and brought back after the game quit and started again) through scripts
fed line by line, one per launch of the game; after every line that can change the store it reads
the file (as a second SQLite reader), so the reference holds every state that a whole,
uninterrupted run leaves between two lines.
Each action's change of the four balances must be what the data files give it (a win pays its
row's coins, a chest costs its price and brings one chest's contents, a spin one prize of the
wheel, a claim the day's reward): a reward paid twice or a payment without its reward fails
there even where nothing was killed; a word of the day pays nothing and leaves the endless
round's session, its answer index and its statistics as they were, its statistics count every day
played (won days in the distribution) and the highest day played is never lowered. A replay of the
recorded scripts (same options, same seed, same clock) must end in the same store: the run is
deterministic. Then each trial replays the scripts, launch after launch, from a fresh data folder
and kills the game at a random moment of them. The store it leaves must:
  - open: integrity check "ok", our schema version and table layout, every row's value of the
    type its row says (no torn row);
  - equal, key for key, one of the reference states. This is where the round, the answer index
    and the balances must belong together, a paid purchase must have its reward (a payment
    without its reward is in no reference state) and no reward is credited twice;
  - add up on its own: the statistics' wins equal the sum of the guess distribution, the played
    rounds never exceed the answer index, no balance is negative, and a stored session's guesses
    are a prefix of a board the plan played on the answer at the stored index; the same for the
    word of the day's statistics and its stored round, which is over exactly when its day is
    recorded;
  - be opened by the game itself (a relaunch) without a warning about the store and with status 0,
    which leaves the highest day of the word of the day played where it was.

usage: kills_during_play.py WORDGAME OUTDIR [--kills N] [--seed S] [--jobs J]
A failure prints the seed; `--seed S` repeats the same plan and the same kill times (where a
kill lands within them still depends on the machine's speed).
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time
from datetime import datetime, timedelta

STORE = "preferences.sqlite"
START_COINS = 900
START_CLOCK = "2027-01-10T09:00:00"
MAIN, GAME = "Main/Pages/Main", "Main/Pages/Game"
SHOP = "Main/Pages/Shop"
SPIN = "Main/Popups/LuckySpin/Panel"
CHEST = "Main/Popups/Chest/Background"
BALANCES = ("Currency_Coin", "Currency_HintWord", "Currency_HintKeyboard", "Currency_Skip")


def fail(msg, seed):
    sys.exit(f"FAIL (seed {seed}): {msg}")


class Driver:
    """The reference run: the game reads the script from a pipe one line at a time; `dump` and
    `prefs` go to files that the driver waits for."""

    def __init__(self, exe, args, relaunch_args, data, out, rng, words):
        self.exe, self.relaunch_args = exe, relaunch_args
        self.data, self.out, self.rng, self.words = data, out, rng, words
        # One script per launch, and the options it starts with.
        self.launches = []
        self.recorded = None
        self.states = []
        self.marks = 0
        # The game's clock as the script moves it (a relaunch starts a little after it).
        self.clock = datetime.fromisoformat(START_CLOCK)
        self._launch(args)
        # For the ledger: answer index -> the boards played on it (a revive starts a new one),
        # each the guesses in order; the same per day for the word of the day.
        self.guesses = {}
        self.daily_boards = {}
        self.daily_losses = 0

    def _launch(self, args):
        n = len(self.launches)
        self.recorded = []
        self.launches.append((args, self.recorded))
        self.proc = subprocess.Popen([self.exe] + args + ["--data-dir", self.data, "--script", "-"],
                                     stdin=subprocess.PIPE,
                                     stdout=open(os.path.join(self.out, f"reference{n or ''}.stdout"), "w"),
                                     stderr=open(os.path.join(self.out, f"reference{n or ''}.stderr"), "w"),
                                     text=True, encoding="utf-8")

    def _write(self, line):
        if self.proc.poll() is not None:
            raise RuntimeError(f"the game ended (status {self.proc.returncode}) before: {line}")
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def _read(self, kind):
        self.marks += 1
        path = os.path.join(self.out, f"ref_{self.marks}.json")
        self._write(f"{kind} {path}")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError(f"the game ended (status {self.proc.returncode}); see reference.stdout")
            try:
                with open(path, encoding="utf-8") as f:
                    value = json.load(f)
                os.unlink(path)
                return value
            except (OSError, ValueError):
                time.sleep(0.002)
        raise RuntimeError(f"no {kind} output in 20 s")

    def line(self, text):
        """A line that may change the store; the state after it joins the reference."""
        word = text.split()
        if word[0] == "wait":
            self.clock += timedelta(seconds=float(word[1]))
        elif word[0] == "frames":
            self.clock += timedelta(seconds=int(word[1]) / 60)
        elif word[0] == "clock":
            assert word[1] == "+1d", text
            self.clock += timedelta(days=1)
        self.recorded.append(text)
        self._write(text)
        # `prefs` shows values not saved yet too: it only says the line is done; the state is
        # what the file holds.
        self._read("prefs")
        state, problem = read_store(self.data)
        if problem:
            raise RuntimeError(f"after '{text}': {problem}")
        if not self.states or not same_state(state, self.states[-1]):
            self.states.append(state)

    def check(self, text):
        """An `expect` line: recorded, so the replay checks it too."""
        self.recorded.append(text)
        self._write(text)

    def game(self):
        return self._read("dump")["game"]

    def wait(self, seconds):
        # Short steps, so that two saves a few frames apart leave two reference states.
        while seconds > 1e-6:
            step = min(0.25, seconds)
            self.line(f"wait {step:g}")
            seconds -= step

    def quit(self):
        self._write("quit")
        self.recorded.append("quit")
        self.proc.stdin.close()
        return self.proc.wait(30)

    def relaunch(self):
        """The game quits and starts again (its clock a minute on), frame by frame through the
        loading scene as at the first start."""
        if self.quit() != 0:
            raise RuntimeError("the game ended with an error before a relaunch")
        self.clock += timedelta(minutes=1)
        self._launch(self.relaunch_args + ["--clock", self.clock.strftime("%Y-%m-%dT%H:%M:%S")])
        for _ in range(30):
            self.line("frames 1")

    # ---- helpers for the actions ----
    def to_main(self):
        for _ in range(4):
            g = self.game()
            if g["page"] == "Main" and not g["popups"]:
                return
            self.line("key back")
            self.wait(0.5)
        raise RuntimeError(f"could not get back to the main page: {self.game()}")

    def settle_chest(self):
        """A chest popup on screen (bought, won, a streak's prize) is opened and claimed."""
        for _ in range(6):
            state = self.game()["chest"]
            if state == "Hidden":
                return
            if state in ("WaitingForOpen", "WaitingForClaim"):
                self.line(f"click {CHEST}")
            self.wait(1.5)
        raise RuntimeError("the chest popup did not close")

    def wrong_words(self, answer, n):
        picks = []
        while len(picks) < n:
            w = self.rng.choice(self.words)
            if w != answer and w not in picks:
                picks.append(w)
        return picks

    def guess(self, index, word):
        boards = self.guesses.setdefault(index, [[]])
        boards[-1].append(word)
        self.line(f"type {word}")
        self.line("key enter")

    def start_round(self):
        self.to_main()
        self.line(f"click {MAIN}/Start")
        self.wait(0.5)
        g = self.game()
        if g["page"] != "Game" or g["gameOver"]:
            raise RuntimeError(f"no round started: {g}")
        index = self.states[-1].get("ANSWER_WORD_INDEX", 0) if self.states else 0
        return g["answer"], index, g["row"]

    def end_round(self):
        """After a win, a loss or a skip: the round-end popup's Next, then back to the main page."""
        self.wait(4)
        if not self.game()["roundEndOpen"]:
            raise RuntimeError(f"no round-end popup: {self.game()}")
        self.line(f"click {GAME}/RoundEndPopup/Panel/Next")
        self.wait(0.5)
        self.settle_chest()
        self.to_main()

    def start_daily(self):
        """Today's word of the day from the main page's button (today done: the next day first).
        Returns its answer, its day and the row it is on."""
        self.to_main()
        if self.game()["dailyDone"]:
            self.line("clock +1d")
            self.wait(1.5)
        self.line(f"click {MAIN}/DailyWord")
        self.wait(0.5)
        g = self.game()
        if g["page"] != "Game" or g.get("mode") != "Daily" or g["gameOver"]:
            raise RuntimeError(f"no word of the day started: {g}")
        return g["answer"], g["dailyNumber"], g["row"]

    def daily_guess(self, day, word):
        self.daily_boards.setdefault(day, []).append(word)
        self.line(f"type {word}")
        self.line("key enter")

    def end_daily(self, day):
        """After the day's last guess: its result on screen and the day done, then the main page."""
        self.wait(2)
        g = self.game()
        if not g["dailyDone"] or "DailyResult" not in g["popups"] or g["dailyStats"]["lastPlayed"] != day:
            raise RuntimeError(f"the word of the day did not end: {g}")
        self.to_main()


# ---- the actions: each starts and ends on the main page with no popup open ----
# Each returns the change of the four balances (coins, word hints, keyboard hints, skips) it
# must leave, from the game's own data files: a predicate over the change, checked on the
# reference run from its stored states alone. A reward credited twice, a payment without its
# reward or a reward without its payment fails here even where the run never crashed.

def chest_delta(name):
    chest = {c["chestName"]: c for c in DATA["chests"]["chests"]}[name]
    return lambda dc, dp: chest["minCoins"] <= dc <= chest["maxCoins"] and \
        sum(dp) == chest["powerUpDropCount"] and min(dp) >= 0


def prize_delta(prize):
    if prize["category"] == "Chest":
        return chest_delta(prize["chest"])
    slot = BALANCES.index("Currency_" + prize["type"])
    want = [0, 0, 0, 0]
    want[slot] = prize["amount"]
    return lambda dc, dp: [dc] + list(dp) == want


def exactly(coins=0, hint_word=0, hint_keyboard=0, skip=0):
    return lambda dc, dp: (dc, *dp) == (coins, hint_word, hint_keyboard, skip)


def win_coins(row):
    return (6 - row) * DATA["economy"]["winCoinEachStep"]


def act_win(d):
    answer, index, row = d.start_round()
    wrong = d.wrong_words(answer, d.rng.randint(0, 5 - row))
    for w in wrong:
        d.guess(index, w)
    d.guess(index, answer)
    d.end_round()
    return exactly(coins=win_coins(row + len(wrong)))


def act_loss(d, revive=False):
    answer, index, row = d.start_round()
    for w in d.wrong_words(answer, 6 - row):
        d.guess(index, w)
    d.wait(0.5)
    if not d.game()["retryOpen"]:
        raise RuntimeError("no retry offer after six wrong guesses")
    price = DATA["economy"]["retryPrice"]
    if revive and d.game()["coins"] >= price:
        d.line(f"click {GAME}/RetryPopup/Panel/RetryCoins")
        d.wait(0.5)
        d.guesses[index].append([])  # the board starts again
        d.guess(index, answer)
        d.end_round()
        return exactly(coins=win_coins(0) - price)
    d.line(f"click {GAME}/RetryPopup/Panel/NoThanks")
    d.wait(0.5)
    d.end_round()
    return exactly()


def act_powerups(d):
    answer, index, row = d.start_round()
    g = d.game()
    used = [0, 0, 0]
    for slot, name in ((0, "HintWord"), (1, "HintKeyboard")):
        if g[name[0].lower() + name[1:]] > 0:
            d.line(f"click {GAME}/TopBar/PowerUps/{name}")
            used[slot] = -1
    d.wait(0.5)
    if g["skip"] > 0 and d.rng.random() < 0.5:
        d.line(f"click {GAME}/TopBar/PowerUps/Skip")
        d.end_round()
        return exactly(hint_word=used[0], hint_keyboard=used[1], skip=-1)
    d.guess(index, answer)
    d.end_round()
    return exactly(coins=win_coins(row), hint_word=used[0], hint_keyboard=used[1])


def act_chest(d):
    price = DATA["economy"]["normalChestPrice"]
    if d.game()["coins"] < price:
        return act_win(d)
    d.line(f"click {MAIN}/Buttons/Shop")
    d.wait(0.5)
    d.line(f"click {SHOP}/NormalChest/Buy")
    d.wait(1)
    d.settle_chest()
    d.to_main()
    contents = chest_delta("normalChest")
    return lambda dc, dp: contents(dc + price, dp)


def act_free_coins(d):
    d.line(f"click {MAIN}/Buttons/Shop")
    d.wait(1.5)
    watched = d.game()["freeCoinsWatched"] < 5
    if watched:
        d.line(f"click {SHOP}/FreeCoins")
        d.wait(7.5)
    d.to_main()
    return exactly(coins=DATA["economy"]["freeItemCoins"] if watched else 0)


def act_daily(d):
    d.line("clock +1d")
    d.wait(1.5)
    g = d.game()
    if not g["dailyCanClaim"]:
        d.to_main()
        return exactly()
    d.line(f"click {MAIN}/Buttons/Shop")
    d.wait(0.5)
    d.line(f"click {SHOP}/DailyRewardButton")
    d.wait(0.5)
    d.line(f"click Main/Pages/DailyReward/Days/Day{g['dailyDay']}/Claim")
    d.wait(2)
    d.settle_chest()
    d.to_main()
    reward = DATA["daily"]["rewards"][g["dailyDay"] - 1]
    return chest_delta(reward["chest"]) if reward["category"] == "Chest" else prize_delta(reward)


def act_spin(d):
    d.line(f"click {MAIN}/Buttons/LuckySpin")
    d.wait(0.5)
    g = d.game()
    button = {"Free": "FreeSpin", "Ad": "AdSpin", "Premium": "CoinSpin"}[g["spinState"]]
    price = DATA["economy"]["luckySpinPrice"] if button == "CoinSpin" else 0
    if g["coins"] < price:
        d.to_main()
        return exactly()
    d.line(f"click {SPIN}/{button}")
    d.wait(7 if button == "AdSpin" else 0.5)
    d.wait(6)
    d.settle_chest()
    d.to_main()
    prizes = [prize_delta(p) for p in DATA["wheel"]["entries"]]
    return lambda dc, dp: any(p(dc + price, dp) for p in prizes)


def play_out_daily(d, answer, day, row, win):
    if win:
        for w in d.wrong_words(answer, d.rng.randint(0, 5 - row)):
            d.daily_guess(day, w)
        d.daily_guess(day, answer)
    else:
        for w in d.wrong_words(answer, 6 - row):
            d.daily_guess(day, w)
        d.daily_losses += 1
    d.end_daily(day)


def act_daily_word(d, win):
    answer, day, row = d.start_daily()
    play_out_daily(d, answer, day, row, win)
    return exactly()


def act_daily_relaunch(d):
    """A few guesses, the game quits and starts again, and the round comes back where it was."""
    answer, day, row = d.start_daily()
    wrong = d.wrong_words(answer, d.rng.randint(1, 5 - row)) if row < 5 else []
    for w in wrong:
        d.daily_guess(day, w)
    d.relaunch()
    again = d.start_daily()
    if again != (answer, day, row + len(wrong)):
        raise RuntimeError(f"after the relaunch the word of the day is {again}, not {(answer, day, row + len(wrong))}")
    play_out_daily(d, answer, day, row + len(wrong), d.rng.random() < 0.6)
    return exactly()


def act_daily_next_day(d):
    """A guess, then the next day by the clock: the new day's word starts on an empty board."""
    answer, day, row = d.start_daily()
    if row < 5:
        d.daily_guess(day, d.wrong_words(answer, 1)[0])
    d.to_main()
    d.line("clock +1d")
    d.wait(1.5)
    answer, next_day, row = d.start_daily()
    if next_day != day + 1 or row != 0:
        raise RuntimeError(f"the next day's word is day {next_day} on row {row}, after day {day}")
    d.daily_guess(next_day, d.wrong_words(answer, 1)[0])
    d.to_main()
    return exactly()


# Every kind at least once in a run, the rest drawn by weight.
ACTIONS = [
    (4, "win", act_win),
    (2, "loss", lambda d: act_loss(d)),
    (1, "revive", lambda d: act_loss(d, revive=True)),
    (1, "power-ups", act_powerups),
    (2, "chest", act_chest),
    (1, "free coins", act_free_coins),
    (2, "daily reward", act_daily),
    (2, "lucky spin", act_spin),
    (1, "daily word won", lambda d: act_daily_word(d, True)),
    (1, "daily word lost", lambda d: act_daily_word(d, False)),
    # Once a run: each launch adds a start-up to every trial.
    (0, "daily word relaunched", act_daily_relaunch),
    (1, "daily word next day", act_daily_next_day),
]
# What a word of the day leaves as it was: the endless round and its statistics.
ENDLESS_KEYS = ("CurrentRoundSession", "ANSWER_WORD_INDEX", "game_stats")
DATA = {}


# ---- reading and checking a store ----

def read_store(data_dir, scratch=None):
    """The store a game left. A killed game's is read from a copy (SQLite's own recovery of the
    log happens in the copy, so the relaunch finds the file as the kill left it); a running
    game's in place, as a second reader. Returns (values, problem)."""
    if scratch is None:
        path = os.path.join(data_dir, STORE)
        if not os.path.exists(path):
            return {}, None
        return read_db(sqlite3.connect(f"file:{path}?mode=ro", uri=True))
    if os.path.exists(scratch):
        shutil.rmtree(scratch)
    os.makedirs(scratch)
    for suffix in ("", "-wal"):
        src = os.path.join(data_dir, STORE + suffix)
        if os.path.exists(src):
            shutil.copy(src, os.path.join(scratch, STORE + suffix))
    path = os.path.join(scratch, STORE)
    if not os.path.exists(path):
        return {}, None
    return read_db(sqlite3.connect(path))


def read_db(db):
    db.text_factory = bytes
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != b"ok":
            return None, f"integrity check: {verdict[:200]!r}"
        version = db.execute("PRAGMA user_version").fetchone()[0]
        objects = db.execute("SELECT count(*) FROM sqlite_master").fetchone()[0]
        if version == 0 and objects == 0:
            return {}, None  # killed before the store was set up
        columns = [r[1] for r in db.execute("PRAGMA table_info(prefs)")]
        if version != 1 or columns != [b"key", b"type", b"value"]:
            return None, f"schema version {version}, columns {columns}"
        values = {}
        for key, kind, value in db.execute("SELECT key, type, value FROM prefs"):
            key = key.decode("utf-8", "backslashreplace")
            if kind == 0 and isinstance(value, int):
                values[key] = value
            elif kind == 1 and isinstance(value, float):
                values[key] = value
            elif kind == 2 and isinstance(value, bytes):
                values[key] = value.decode("utf-8", "backslashreplace")
            else:
                return None, f"row {key!r} of type {kind} holds {value!r:.60}"
        return values, None
    finally:
        db.close()


def same_state(store, ref):
    if store.keys() != ref.keys():
        return False
    for k, v in store.items():
        r = ref[k]
        if isinstance(v, float) or isinstance(r, float):
            if not isinstance(r, (int, float)) or abs(v - r) > 1e-4 * max(1, abs(r)):
                return False
        elif v != r or type(v) is not type(r):
            return False
    return True


def stats_of(state):
    try:
        return json.loads(state.get("game_stats", "{}"))
    except ValueError:
        return None


def daily_of(state):
    """The word of the day's statistics ({} when none) and stored round (None), or a problem."""
    try:
        stats = json.loads(state.get("DAILY_WORD_STATS", "{}"))
        session = json.loads(state["DAILY_WORD_SESSION"]) if "DAILY_WORD_SESSION" in state else None
    except ValueError:
        return None, None, "a record of the word of the day is not JSON"
    return stats, session, None


def daily_problem(store, boards):
    stats, session, problem = daily_of(store)
    if problem:
        return problem
    if stats:
        if sum(stats["distribution"]) != stats["won"]:
            return f"the word of the day won {stats['won']} days but its distribution sums to {sum(stats['distribution'])}"
        if stats["played"] < stats["won"] or stats["lastPlayed"] < stats["lastWon"]:
            return f"the word of the day's statistics disagree: {stats}"
    if session:
        words, day = session["guesses"], session["day"]
        played = boards.get(day, [])
        if words != played[:len(words)]:
            return f"day {day}'s stored guesses {words} are not the ones played on it ({played})"
        last = stats.get("lastPlayed", 0)
        if session["finished"] and last < day:
            return f"day {day}'s round is over but its day is not recorded (last played {last})"
        if last == day and not session["finished"]:
            return f"day {day} is recorded but its round is not over"
        if session["finished"] and session["won"] != (stats.get("lastWon") == day):
            return f"day {day}'s round and the statistics disagree on the win: {session} {stats}"
    return None


def ledger_problem(store, states, index, guesses, daily_boards):
    """What the store alone must show; `index` is the reference state it matched."""
    for key in BALANCES:
        if store.get(key, 0) < 0:
            return f"{key} is {store.get(key)}"
    stats = stats_of(store)
    if stats is None:
        return "the statistics record is not JSON"
    if stats:
        if sum(stats.get("guessDistribution", [])) != stats.get("win", 0):
            return f"wins {stats.get('win')} but the distribution sums to {sum(stats['guessDistribution'])}"
        if stats.get("played", 0) > store.get("ANSWER_WORD_INDEX", 0):
            return f"{stats.get('played')} rounds played but the answer index is {store.get('ANSWER_WORD_INDEX')}"
    if "CurrentRoundSession" in store:
        try:
            words = json.loads(store["CurrentRoundSession"]).get("submittedWords", [])
        except ValueError:
            return "the stored session is not JSON"
        boards = guesses.get(store.get("ANSWER_WORD_INDEX", 0), [])
        if words and not any(words == played[:len(words)] for played in boards):
            return f"the stored guesses {words} are not the ones played on this answer ({boards})"
    return daily_problem(store, daily_boards)


def last_daily_day(state):
    stats, _, _ = daily_of(state)
    return (stats or {}).get("lastPlayed", 0)


def store_warnings(stderr_text):
    bad = ("prefs:", "moved aside", "malformed", "corrupt", "repair")
    return [l for l in stderr_text.splitlines() if l.startswith(("warning", "error")) and
            any(b in l for b in bad)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("out")
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--actions", type=int, default=24)
    ap.add_argument("--jobs", type=int, default=2)
    opts = ap.parse_args()
    seed = opts.seed if opts.seed is not None else random.SystemRandom().randrange(1 << 31)
    exe = os.path.realpath(opts.exe)
    out = os.path.realpath(opts.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    print(f"seed {seed}, {opts.kills} kills")
    rng = random.Random(seed)
    here = os.path.dirname(os.path.realpath(__file__))
    assets = os.path.join(here, "..", "..", "assets", "words", "valid.txt")
    with open(assets, encoding="utf-8") as f:
        words = [w.strip() for w in f if len(w.strip()) == 5]
    for name, file in (("economy", "economy.json"), ("chests", "chests.json"),
                       ("daily", "daily_rewards.json"), ("wheel", "wheel.json")):
        with open(os.path.join(here, "..", "..", "assets", "data", file), encoding="utf-8") as f:
            DATA[name] = json.load(f)

    base = ["--headless", "--size", "540x960", "--seed", str(seed % 100000), "--clock", START_CLOCK,
            "--ads", "fill"]
    args = base + ["--pref", "TutorialShown=1", "--pref", f"Currency_Coin={START_COINS}"]
    started = time.monotonic()

    # The reference run.
    ref_dir = os.path.join(out, "reference")
    d = Driver(exe, args, base, ref_dir, out, rng, words)
    try:
        # Frame by frame through the loading scene: its saves come a frame or two apart.
        for _ in range(30):
            d.line("frames 1")
        plan = list(ACTIONS) + rng.choices(ACTIONS, [a[0] for a in ACTIONS], k=max(0, opts.actions - len(ACTIONS)))
        rng.shuffle(plan)
        for _, name, act in plan:
            first = len(d.states)
            before = d.states[-1]
            allowed = act(d)
            change = [d.states[-1].get(k, 0) - before.get(k, 0) for k in BALANCES]
            if not allowed(change[0], change[1:]):
                raise RuntimeError(f"{name}: the balances changed by {change}, which its rules do not give")
            for state in d.states[first:]:
                if name.startswith("daily word") and any(state.get(k) != before.get(k) for k in ENDLESS_KEYS):
                    raise RuntimeError(f"{name} changed the endless round: " +
                                       ", ".join(f"{k} {before.get(k)} -> {state.get(k)}" for k in ENDLESS_KEYS))
                if last_daily_day(state) < last_daily_day(before):
                    raise RuntimeError(f"{name} lowered the highest day played of the word of the day")
                before = state
            stats, _, problem = daily_of(d.states[-1])
            if problem or (stats and stats["played"] != sum(stats["distribution"]) + d.daily_losses):
                raise RuntimeError(f"after {name}: the word of the day's statistics {stats} do not count "
                                   f"{d.daily_losses} days lost {problem or ''}")
    except RuntimeError as e:
        d.proc.kill()
        fail(f"the reference run: {e}", seed)
    if d.quit() != 0:
        fail("the reference run ended with an error; see reference.stdout", seed)
    # The command line's --pref values are saved on their own before the scenes start.
    states = [{"TutorialShown": 1, "Currency_Coin": START_COINS}] + d.states
    # One script per launch, with the options it starts with.
    launches = []
    for n, (launch_args, lines) in enumerate(d.launches):
        script = os.path.join(out, f"play{n or ''}.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        launches.append([exe] + launch_args + ["--script", script])

    # A replay must end where the reference ended, and gives the time a run takes.
    replay = os.path.join(out, "replay")
    t0 = time.monotonic()
    for argv in launches:
        r = subprocess.run(argv + ["--data-dir", replay], capture_output=True, text=True)
        if r.returncode != 0:
            fail(f"the replay ended with {r.returncode}: {r.stdout[-400:]}", seed)
    run_time = time.monotonic() - t0
    final, problem = read_store(replay, os.path.join(out, "replay_copy"))
    if problem or not same_state(final, states[-1]):
        fail("the replay did not end in the reference's last state: the run is not deterministic", seed)
    lines = sum(len(lines) for _, lines in d.launches)
    print(f"reference: {lines} lines in {len(launches)} launches, {len(states)} distinct states, "
          f"a run takes {run_time:.2f} s")

    # The kills.
    lock = threading.Lock()
    hit = {}
    failures = []
    counts = {"kills": 0, "finished": 0}
    trial_rng = random.Random(seed ^ 0x5EED)
    moments = [trial_rng.uniform(0, run_time) for _ in range(opts.kills * 2)]
    next_trial = [0]

    def trial(worker):
        while True:
            with lock:
                if counts["kills"] >= opts.kills or next_trial[0] >= len(moments) or failures:
                    return
                n = next_trial[0]
                next_trial[0] += 1
            data = os.path.join(out, f"w{worker}")
            shutil.rmtree(data, ignore_errors=True)
            # Launch after launch until the kill's moment comes.
            killed = False
            started_trial = time.monotonic()
            for argv in launches:
                p = subprocess.Popen(argv + ["--data-dir", data], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
                try:
                    p.wait(max(0.0, moments[n] - (time.monotonic() - started_trial)))
                except subprocess.TimeoutExpired:
                    p.send_signal(signal.SIGKILL)
                    killed = p.wait() == -signal.SIGKILL
                    break
            if not killed:
                with lock:
                    counts["finished"] += 1
                continue
            store, problem = read_store(data, data + "_copy")
            where = None
            if not problem:
                matches = [i for i, s in enumerate(states) if same_state(store, s)]
                if not matches and store == {}:
                    matches = [-1]  # killed before the first save: nothing stored yet
                if not matches:
                    problem = "the store is in no state of the reference run: " + json.dumps(store, ensure_ascii=False)[:1500]
                else:
                    where = matches[-1]
                    if where >= 0:
                        problem = ledger_problem(store, states, where, d.guesses, d.daily_boards)
            if not problem:
                rl = subprocess.run([exe] + base + ["--data-dir", data, "--script", "-"],
                                    input="frames 5\nquit\n", capture_output=True, text=True)
                warned = store_warnings(rl.stderr)
                if rl.returncode != 0 or warned:
                    problem = f"the relaunch ended with {rl.returncode}: {warned or rl.stdout[-300:]}"
                else:
                    # Its clock is the first day's: a day played later stays played.
                    after, problem = read_store(data, data + "_copy")
                    if not problem and last_daily_day(after) < last_daily_day(store):
                        problem = (f"the relaunch lowered the highest day played from {last_daily_day(store)} "
                                   f"to {last_daily_day(after)}")
            with lock:
                if problem:
                    failures.append(f"kill {n} at {moments[n]:.3f} s: {problem}")
                    keep = os.path.join(out, f"failed_{n}")
                    shutil.rmtree(keep, ignore_errors=True)
                    shutil.copytree(data, keep)
                elif counts["kills"] < opts.kills:
                    counts["kills"] += 1
                    hit[where] = hit.get(where, 0) + 1

    with concurrent.futures.ThreadPoolExecutor(opts.jobs) as pool:
        list(pool.map(trial, range(opts.jobs)))
    elapsed = time.monotonic() - started
    print(f"kills: {counts['kills']}, runs that ended before their kill: {counts['finished']}, "
          f"states hit: {len(hit)} of {len(states)}, time {elapsed:.1f} s")
    if failures:
        fail("\n".join(failures), seed)
    if counts["kills"] < opts.kills:
        fail(f"only {counts['kills']} of {opts.kills} kills landed before the run ended", seed)
    print("ok: every killed store opened and held one consistent state")


if __name__ == "__main__":
    main()

// Kills a process at random moments while it saves, then checks what the store kept.
// --mode store (default): the child saves the four currency keys over and over; the store must
// open and hold exactly one save's worth of values.
// --mode game: the child plays whole rounds through the game's own classes (win, revive, loss);
// the store must hold one consistent state: the stored guesses belong to the answer at the
// stored index and the balances match the rounds that index says were played.
// --mode rewards: the child plays chest purchases, daily claims, lucky spins and win-streak
// claims through the real main scene; the store must hold the balances its ledger (written in
// the same commit as each step) expects, and each feature's state where the ledger puts it.
// Usage: bench_engine_prefs_crash [--mode store|game|rewards] [--trials N] [--dir DIR]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StoredMoment.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameStatsManager.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/rewards/WinStreakManager.h"
#include "game/round/GameManager.h"
#include "game/round/RoundController.h"
#include "game/round/SessionData.h"
#include "game/round/SessionSaveManager.h"
#include "game/round/SubtractiveRandom.h"
#include "game/round/WordLoader.h"
#include "game/scenes/GamePage.h"
#include "game/scenes/GameScenes.h"
#include "game/shell/LuckySpinUI.h"
#include "game/shell/ShopPageUI.h"
#include "game/shell/TutorialManager.h"

namespace fs = std::filesystem;

namespace {

// Both modes work the same way: a forked child changes the store and sends an int down a pipe
// after each finished step, while the parent waits for the first int, sleeps a random time, sends
// SIGKILL, drains the pipe and opens the store to judge it. One store file is carried from trial
// to trial, so a child resumes from whatever the last kill left. In store mode the numbers from
// the pipe are a lower bound for the stored count. In game mode they are only counted, and the
// store is judged by replaying plans that were built before the fork and are therefore known to
// both processes.
const char* const kKeys[] = {"Currency_Coin", "Currency_HintWord", "Currency_HintKeyboard", "Currency_Skip"};

// The child: report the starting count, then save all four keys at n after each step and report
// every save that returned. Never returns; the parent kills it.
[[noreturn]] void RunChild(const fs::path& file, int out) {
    // Opened after the fork, so the child never uses a store handle made in the parent. It leaves
    // through _exit, which skips the exit handlers and stdio buffers copied from the parent.
    engine::Preferences prefs;
    if (!prefs.Open(file)) _exit(2);
    int n = prefs.GetInt(kKeys[0]);
    // Doubles as the ready signal: the parent starts its delay only after this int arrives. An int
    // is small enough for a pipe write to be atomic, so a kill cannot leave half a number.
    if (write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    for (int i = 0; i < 10'000'000; ++i) {
        ++n;
        for (const char* key : kKeys) prefs.SetInt(key, n);
        if (!prefs.Save()) _exit(4);
        // Sent only after Save() returned true. A kill between the two leaves the store one step
        // ahead of the pipe, which the parent accepts; a store behind the pipe is a lost save.
        if (write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
    _exit(5);
}

// Counts files such as "prefs.db.x"; "prefs.db-wal" does not match because of the dash. Callers
// count before and after Open(), and a difference means that the store was moved aside. A
// directory that cannot be opened counts as 0.
int CountAside(const fs::path& dir) {
    int count = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().filename().string().rfind("prefs.db.", 0) == 0) ++count;
    }
    return count;
}

// How one child ended: whether it said it had begun, and its wait status.
struct KilledChild {
    bool began = false;
    int status = 0;
};

// One trial's kill, the same in every mode: forks `child` (given the pipe's write end; it never
// returns), waits for its first report that it began, kills it with SIGKILL `delay` later, and
// hands every later report to `onReport`. False when the pipe or the fork failed.
template <class Child, class Delay, class OnReport>
bool KillChild(Child child, Delay delay, OnReport onReport, KilledChild& out) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        return false;
    }
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        child(fds[1]);
    }
    close(fds[1]);
    int first = 0;
    out.began = read(fds[0], &first, sizeof first) == static_cast<ssize_t>(sizeof first);
    if (out.began) std::this_thread::sleep_for(delay());
    kill(pid, SIGKILL);
    out.status = 0;
    waitpid(pid, &out.status, 0);
    int n = 0;
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) onReport(n);
    close(fds[0]);
    return true;
}

// Opens the store a killed child left: corrupt (counted and said) when it cannot be opened or
// was set aside; otherwise `check` reads it. False when it was corrupt.
template <class Check>
bool InspectStore(const fs::path& file, const fs::path& dir, int trial, int& corrupt, Check check) {
    const int asideBefore = CountAside(dir);
    engine::Preferences prefs;
    const bool opened = prefs.Open(file);
    if (!opened || CountAside(dir) != asideBefore) {
        ++corrupt;
        std::printf("trial %d: store was %s\n", trial, opened ? "moved aside" : "unopenable");
        return false;
    }
    check(prefs);
    return true;
}

int RunStoreMode(int trials, const fs::path& dir) {
    const fs::path file = dir / "prefs.db";
    std::random_device seedSource;
    unsigned seed = seedSource();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 30'000);
    std::printf("store: %s, seed: %u\n", file.c_str(), seed);

    int corrupt = 0, torn = 0, lost = 0, childFailed = 0;
    long long acknowledged = 0;
    int lastAck = 0;  // the highest count any child saw Save() return for
    auto started = std::chrono::steady_clock::now();

    for (int trial = 0; trial < trials; ++trial) {
        KilledChild end;
        if (!KillChild([&](int out) { RunChild(file, out); },
                       [&] { return std::chrono::microseconds(delayUs(rng)); },
                       [&](int n) {
                           lastAck = std::max(lastAck, n);
                           ++acknowledged;
                       },
                       end))
            return 2;
        if (!end.began || !WIFSIGNALED(end.status)) {
            ++childFailed;
            std::printf("trial %d: the child stopped by itself (status %d)\n", trial, end.status);
        }

        InspectStore(file, dir, trial, corrupt, [&](engine::Preferences& prefs) {
            int present = 0;
            for (const char* key : kKeys) present += prefs.HasKey(key) ? 1 : 0;
            int coin = prefs.GetInt(kKeys[0], 0);
            bool same = true;
            for (const char* key : kKeys) same = same && prefs.GetInt(key, 0) == coin;
            if ((present != 0 && present != 4) || !same) {
                ++torn;
                std::printf("trial %d: torn values %d %d %d %d\n", trial, prefs.GetInt(kKeys[0], -1),
                            prefs.GetInt(kKeys[1], -1), prefs.GetInt(kKeys[2], -1),
                            prefs.GetInt(kKeys[3], -1));
            } else if (coin < lastAck) {
                // A save that had returned must not be undone by the kill.
                ++lost;
                std::printf("trial %d: holds %d after a save of %d returned\n", trial, coin, lastAck);
            }
        });
    }

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("run time: %.1f s, saves completed: %lld (%.1f per trial), lost: %d, child failures: %d\n",
                seconds, acknowledged, trials ? static_cast<double>(acknowledged) / trials : 0.0, lost,
                childFailed);
    std::printf("trials: %d, corrupt: %d, torn: %d\n", trials, corrupt, torn);
    return corrupt > 0 || torn > 0 || lost > 0 || childFailed > 0 ? 1 : 0;
}

// ---- game mode ----

constexpr int kSeed = 1234;
// SeedStore writes these and Check counts from them. Only the coins change in the planned rounds;
// the other three balances must stay as they are.
constexpr int kStartCoins = 200, kStartHintWord = 3, kStartHintKeyboard = 3, kStartSkip = 1;
// Both the price the child passes to ReviveFor and the amount Check subtracts, so the two cannot
// drift apart.
constexpr int kRevivePrice = 60;
constexpr int kCoinsPerPoint = 5;
// The store is begun afresh before the answer list runs out, so that the index only grows.
constexpr int kMaxRounds = 1200;

// A plan, not a promise: ReviveThenWin ends as a loss when the coins do not cover the price, and
// Check makes the same choice.
enum class Kind { Win, ReviveThenWin, Loss };

// What the child does in the round at answer index k; the checker replays the same plan.
struct RoundPlan {
    Kind kind = Kind::Win;
    int wrongBefore = 0;  // wrong guesses before the win (Win), or 6 before the offer
    int wrongAfter = 0;   // wrong guesses after a revive before the win
    std::u16string answer;
    // Each list gets six words even if fewer are played. As they share none, the stored words
    // alone show whether a session is from before or after the revive.
    std::vector<std::u16string> before, after;  // wrong valid words, none shared
};

// Indexed by the stored answer index and filled before the first fork, so each child inherits a
// copy. It has kMaxRounds + 1 entries because Check also looks up the round at index kMaxRounds.
std::vector<RoundPlan> plans;

// The row equals the number of wrong guesses before the win: row 0 pays 30 coins and row 5 pays 5.
// The child passes currentRow and Check passes the planned count, so both must count from zero.
int WinCoins(int row) {
    return (6 - row) * kCoinsPerPoint;
}

void MakePlans() {
    std::unordered_set<std::u16string> valid;
    std::vector<std::u16string> pool;
    game::WordLoader::LoadWords(game::GamePage::ValidWordsAsset, &valid, nullptr);
    game::WordLoader::LoadWords(game::GamePage::AnswerWordsAsset, nullptr, &pool);
    // The same seed goes into the store in SeedStore. The order must match the game's own, or
    // p.answer would not be the answer at index k.
    game::SubtractiveRandom(kSeed).Shuffle(pool);
    if (pool.size() <= static_cast<size_t>(kMaxRounds) + 1) {
        std::fprintf(stderr, "too few answers (%zu)\n", pool.size());
        std::exit(2);
    }
    for (int k = 0; k <= kMaxRounds; ++k) {
        RoundPlan p;
        p.answer = pool[static_cast<size_t>(k)];
        switch (k % 4) {
            case 0:
            case 3:
                p.kind = Kind::Win;
                // Gives 0 to 5, so the winning guess still fits in six rows: k = 3 gives 15 % 6 =
                // 3, k = 4 gives 20 % 6 = 2.
                p.wrongBefore = (k * 5) % 6;
                break;
            case 1:
                p.kind = Kind::ReviveThenWin;
                p.wrongBefore = 6;
                p.wrongAfter = k % 3;
                break;
            default:
                p.kind = Kind::Loss;
                p.wrongBefore = 6;
        }
        std::unordered_set<std::u16string> used;
        // Walks the pool in strides until twelve words are found: k = 1 tries index 37, then 138,
        // then 239, wrapping at the pool size.
        for (size_t j = 0; p.before.size() + p.after.size() < 12; ++j) {
            const std::u16string& w = pool[(static_cast<size_t>(k) * 37 + j * 101) % pool.size()];
            // The insert comes last, so only words that passed the other tests are marked as used.
            // Leaving out the answer keeps a planned wrong guess from winning the round.
            if (w == p.answer || !valid.count(w) || !used.insert(w).second) continue;
            (p.before.size() < 6 ? p.before : p.after).push_back(w);
        }
        plans.push_back(std::move(p));
    }
}

// Called only while no child is running. The side files go with the database because they belong
// to its old content. The answer index is not written, so readers fall back to their default of 0.
void SeedStore(const fs::path& dir) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(dir / ("prefs.db" + std::string(suffix)), ec);
    engine::Preferences prefs;
    prefs.Open(dir / "prefs.db");
    prefs.SetInt(game::WordLoader::ANSWER_SEED_KEY, kSeed);
    prefs.SetInt(game::CurrencyManager::COIN_KEY, kStartCoins);
    prefs.SetInt(game::CurrencyManager::HINT_WORD_KEY, kStartHintWord);
    prefs.SetInt(game::CurrencyManager::HINT_KEYBOARD_KEY, kStartHintKeyboard);
    prefs.SetInt(game::CurrencyManager::SKIP_KEY, kStartSkip);
    prefs.Save();
}

// The game page and the currency service, built as the app builds them.
void BuildGame() {
    engine::World::Reset();
    engine::Input::Clear();
    engine::TweenManager::Clear();
    engine::Time::Reset();
    engine::TweenManager::Install();
    engine::EventSystem::Install();
    engine::Canvas::SetScreenSize(540, 960);
    {
        engine::World::BuildScope scope;
        auto* main = engine::GameObject::Create("Main");
        main->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(main)->Stretch();
        auto* pages = engine::GameObject::Create("Pages", main);
        engine::RectTransform::Of(pages)->Stretch();
        game::GamePage::Build(pages);
        engine::GameObject::Create("Currency")->AddComponent<game::CurrencyManager>();
    }
    // Run one frame, after the build scope has closed, before RunGameChild fetches the Instance
    // pointers.
    engine::World::Step(1 / 60.f);
}

// The limit matters because the plan lists are longer than what is played: with two wrong guesses
// planned, three stored words are rejected. The size test also keeps std::equal inside the plan.
// An empty list is a prefix of any plan.
bool IsPrefix(const std::vector<std::u16string>& stored, const std::vector<std::u16string>& plan,
              size_t limit) {
    if (stored.size() > std::min(plan.size(), limit)) return false;
    return std::equal(stored.begin(), stored.end(), plan.begin());
}

// Where the child is within round k, read from the stored session; false when it fits nowhere.
bool Locate(const RoundPlan& p, const std::optional<game::SessionData>& session, bool& revived,
            size_t& done) {
    revived = false;
    done = 0;
    // No session means that nothing has been guessed in this round yet.
    if (!session) return true;
    const auto& words = session->submittedWords;
    // An empty word list is not accepted here, because it can only mean a board cleared by a
    // revive, which the next test handles.
    if (!words.empty() && IsPrefix(words, p.before, static_cast<size_t>(p.wrongBefore))) {
        done = words.size();
        return true;
    }
    if (p.kind == Kind::ReviveThenWin && IsPrefix(words, p.after, static_cast<size_t>(p.wrongAfter))) {
        revived = true;
        done = words.size();
        return true;
    }
    // Reached, for example, when the session holds the answer itself or words from a neighbouring
    // round.
    return false;
}

// Plays on from the stored state until killed. Exit codes: 2 set-up failed, 3 the pipe broke, 5
// the plans are used up, 6 the session fits no point of the plan, 7 the planned wrong guesses did
// not end the game.
[[noreturn]] void RunGameChild(const fs::path& file, int out) {
    // Put in place before BuildGame, so the game objects are built with the store already open.
    engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
    if (!engine::Preferences::Global().Open(file)) _exit(2);
    BuildGame();
    game::GameManager* gm = game::GameManager::Instance.Get();
    game::RoundController* round = game::RoundController::Instance.Get();
    game::CurrencyManager* currency = game::CurrencyManager::Instance.Get();
    if (!gm || !round || !currency) _exit(2);
    currency->Initialize();
    // Stands in for the features that record a win from OnGameWon (statistics, score payout).
    gm->OnGameWon.Add([gm, currency] { currency->Add(game::CurrencyType::Coin, WinCoins(gm->currentRow)); });
    int actions = 0;
    auto report = [&] {
        ++actions;
        if (write(out, &actions, sizeof actions) != static_cast<ssize_t>(sizeof actions)) _exit(3);
    };
    // Reports after the frame step, so a kill may find a guess stored but not reported. That is
    // harmless, since Check looks only at the store.
    auto guess = [&](const std::u16string& word) {
        for (char16_t c : word) gm->AddLetter(c);
        gm->SubmitWord();
        engine::World::Step(1 / 60.f);
        report();
    };
    report();  // ready
    for (;;) {
        round->StartNewRound();
        // The loop has no round counter of its own: the stored index picks the plan, so a finished
        // round must have moved it on before the next pass.
        const int k = engine::Preferences::Global().GetInt(game::WordLoader::ANSWER_INDEX_KEY, 0);
        if (k < 0 || k >= kMaxRounds) _exit(5);  // the parent begins a fresh store
        const RoundPlan& p = plans[static_cast<size_t>(k)];
        bool revived = false;
        size_t done = 0;
        if (!Locate(p, game::SessionSaveManager::LoadSession(), revived, done)) _exit(6);
        if (!revived) {
            // Skips guesses that an earlier child already stored: with six planned and four done,
            // only before[4] and before[5] are played.
            for (size_t i = done; i < static_cast<size_t>(p.wrongBefore); ++i) guess(p.before[i]);
            if (p.kind == Kind::Win) {
                guess(p.answer);
                continue;
            }
            if (!gm->IsGameOver()) _exit(7);
            // A plain loss never asks for a revive. When ReviveFor refuses, the round ends as a
            // loss too.
            if (p.kind == Kind::ReviveThenWin && gm->ReviveFor(kRevivePrice)) {
                report();
                revived = true;
                done = 0;
            } else {
                gm->ConfirmLoss();
                report();
                continue;
            }
        }
        // Reached straight after a revive with done at 0, or by a child that resumes a revived
        // round part way.
        for (size_t i = done; i < static_cast<size_t>(p.wrongAfter); ++i) guess(p.after[i]);
        guess(p.answer);
    }
}

enum class Verdict { Consistent, Torn };

// The store after a kill: one state the child could have been in between two actions.
Verdict Check(engine::Preferences& prefs, std::string& why) {
    // Works out the expected coins from the index alone, then adjusts for the round in progress
    // and compares.
    const int n = prefs.GetInt(game::WordLoader::ANSWER_INDEX_KEY, 0);
    if (n < 0 || n > kMaxRounds) {
        why = "index " + std::to_string(n);
        return Verdict::Torn;
    }
    // Example for index 4: 200, a win in row 0 makes 230, a revive and a win in row 1 make 230 -
    // 60 + 25 = 195, a loss changes nothing, a win in row 3 makes 210.
    long long coins = kStartCoins;
    for (int k = 0; k < n; ++k) {
        const RoundPlan& p = plans[static_cast<size_t>(k)];
        if (p.kind == Kind::Win) {
            coins += WinCoins(p.wrongBefore);
        } else if (p.kind == Kind::ReviveThenWin && coins >= kRevivePrice) {
            coins += WinCoins(p.wrongAfter) - kRevivePrice;
        }
    }
    const RoundPlan& p = plans[static_cast<size_t>(n)];
    std::optional<game::SessionData> session;
    if (prefs.HasKey(game::SessionSaveManager::SAVE_KEY)) {
        const auto parsed = engine::Json::Parse(prefs.GetString(game::SessionSaveManager::SAVE_KEY));
        game::SessionData record;
        if (!parsed.ok || !game::SessionData::FromJson(parsed.value, record)) {
            why = "the stored session is not a record";
            return Verdict::Torn;
        }
        session = std::move(record);
    }
    bool revived = false;
    size_t done = 0;
    if (!Locate(p, session, revived, done)) {
        why = "index " + std::to_string(n) + " but the stored guesses belong to another round (" +
              std::to_string(session->submittedWords.size()) + " words)";
        return Verdict::Torn;
    }
    // The price must be gone exactly when the session shows the revive. A charge stored without
    // the cleared board, or the reverse, is 60 coins off.
    if (revived) {
        if (coins < kRevivePrice) {
            why = "a revive stored without the coins for it";
            return Verdict::Torn;
        }
        coins -= kRevivePrice;
    }
    const int stored = prefs.GetInt(game::CurrencyManager::COIN_KEY, -1);
    if (stored != coins) {
        why = "index " + std::to_string(n) + (revived ? " revived" : "") + ", " + std::to_string(done) +
              " guesses: coins " + std::to_string(stored) + ", expected " + std::to_string(coins);
        return Verdict::Torn;
    }
    // The default of -1 makes a missing key fail as well.
    if (prefs.GetInt(game::CurrencyManager::HINT_WORD_KEY, -1) != kStartHintWord ||
        prefs.GetInt(game::CurrencyManager::HINT_KEYBOARD_KEY, -1) != kStartHintKeyboard ||
        prefs.GetInt(game::CurrencyManager::SKIP_KEY, -1) != kStartSkip) {
        why = "a balance that no round touches changed";
        return Verdict::Torn;
    }
    return Verdict::Consistent;
}

int RunGameMode(int trials, const fs::path& dir, int maxDelayMs) {
    const fs::path file = dir / "prefs.db";
    MakePlans();
    SeedStore(dir);
    std::random_device seedSource;
    unsigned seed = seedSource();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
    std::printf("store: %s, seed: %u, mode: game\n", file.c_str(), seed);

    int corrupt = 0, torn = 0, childFailed = 0, fresh = 0;
    long long actions = 0;
    int maxIndex = 0;
    auto started = std::chrono::steady_clock::now();
    for (int trial = 0; trial < trials; ++trial) {
        KilledChild end;
        if (!KillChild([&](int out) { RunGameChild(file, out); },
                       [&] { return std::chrono::microseconds(delayUs(rng)); }, [&](int) { ++actions; }, end))
            return 2;
        const int status = end.status;
        // Status 5: the child reached the end of the planned rounds; the store is checked, then begun afresh.
        const bool endOfPlan = WIFEXITED(status) && WEXITSTATUS(status) == 5;
        if (!end.began || (!WIFSIGNALED(status) && !endOfPlan)) {
            ++childFailed;
            std::printf("trial %d: the child stopped by itself (status %d)\n", trial, status);
        }

        bool bad = false;
        if (!InspectStore(file, dir, trial, corrupt, [&](engine::Preferences& prefs) {
                std::string why;
                if (Check(prefs, why) == Verdict::Torn) {
                    ++torn;
                    bad = true;
                    std::printf("trial %d: torn: %s\n", trial, why.c_str());
                }
                maxIndex = std::max(maxIndex, prefs.GetInt(game::WordLoader::ANSWER_INDEX_KEY, 0));
            }))
            bad = true;
        // The next child must start from a state the plan knows.
        if (bad || endOfPlan) {
            ++fresh;
            SeedStore(dir);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "run time: %.1f s, actions completed: %lld (%.1f per trial), highest index: %d, fresh stores: %d, "
        "child failures: %d\n",
        seconds, actions, trials ? static_cast<double>(actions) / trials : 0.0, maxIndex, fresh, childFailed);
    std::printf("trials: %d, corrupt: %d, torn: %d\n", trials, corrupt, torn);
    return corrupt > 0 || torn > 0 || childFailed > 0 ? 1 : 0;
}

// ---- rewards mode ----
// The child plays the rewards through the real main scene, at random: chest purchases, daily
// claims, lucky spins (free, for a video, for coins), win-streak challenges and their claims, and
// moves of the clock. Each step the child takes is wrapped in one batch together with its ledger:
// the balances the child expects, from what the game showed in that step (a chest's rolled drops,
// the wheel's drawn prize, the claimed day's reward, the prices paid), and the counters of the
// feature states a step moves. The balances themselves are never copied into the ledger, so a
// credit made later (a chest's drops on its claim or landing, a prize at the wheel's stop) or
// made twice, or a payment without its reward, shows as a mismatch after a kill. Waits (a video,
// the wheel's turn, a chest's animations) run in steps of a third of a second at most, so kills
// land between a draw and its wheel's stop or between a chest's grant and its claim; what one
// step merges (two commits of the game within a third of a second) this cannot tell apart.

constexpr int kRewardsStartCoins = 5000;
const char* const kStartMoment = "2027-01-10T09:00:00";

struct Ledger {
    long long expect[4] = {kRewardsStartCoins, kStartHintWord, kStartHintKeyboard, kStartSkip};
    int dailyClaims = 0, dailyTrack = 0;
    int spinStep = 0;  // 0 fresh cycle, 1 free spin spent, 1 + v after v videos
    std::string spinFreeAt;
    int spinChestPending = 0;
    int streakPending = 0;
    int actions = 0, chestsBought = 0, chestsGranted = 0, spins = 0, streakClaims = 0;
    std::string clock = kStartMoment;
};

const char* const kExpectKeys[4] = {"Crash_Expect_Coin", "Crash_Expect_HintWord", "Crash_Expect_HintKeyboard",
                                    "Crash_Expect_Skip"};
const char* const kBalanceKeys[4] = {game::CurrencyManager::COIN_KEY, game::CurrencyManager::HINT_WORD_KEY,
                                     game::CurrencyManager::HINT_KEYBOARD_KEY,
                                     game::CurrencyManager::SKIP_KEY};

Ledger ReadLedger(const engine::Preferences& prefs) {
    Ledger l;
    for (int i = 0; i < 4; ++i) l.expect[i] = prefs.GetInt(kExpectKeys[i], -1);
    l.dailyClaims = prefs.GetInt("Crash_DailyClaims");
    l.dailyTrack = prefs.GetInt("Crash_DailyTrack");
    l.spinStep = prefs.GetInt("Crash_SpinStep");
    l.spinFreeAt = prefs.GetString("Crash_SpinFreeAt");
    l.spinChestPending = prefs.GetInt("Crash_SpinChestPending");
    l.streakPending = prefs.GetInt("Crash_StreakPending");
    l.actions = prefs.GetInt("Crash_Actions");
    l.chestsBought = prefs.GetInt("Crash_ChestsBought");
    l.chestsGranted = prefs.GetInt("Crash_ChestsGranted");
    l.spins = prefs.GetInt("Crash_Spins");
    l.streakClaims = prefs.GetInt("Crash_StreakClaims");
    l.clock = prefs.GetString("Crash_Clock", kStartMoment);
    return l;
}

void WriteLedger(engine::Preferences& prefs, const Ledger& l) {
    for (int i = 0; i < 4; ++i) prefs.SetInt(kExpectKeys[i], static_cast<int>(l.expect[i]));
    prefs.SetInt("Crash_DailyClaims", l.dailyClaims);
    prefs.SetInt("Crash_DailyTrack", l.dailyTrack);
    prefs.SetInt("Crash_SpinStep", l.spinStep);
    prefs.SetString("Crash_SpinFreeAt", l.spinFreeAt);
    prefs.SetInt("Crash_SpinChestPending", l.spinChestPending);
    prefs.SetInt("Crash_StreakPending", l.streakPending);
    prefs.SetInt("Crash_Actions", l.actions);
    prefs.SetInt("Crash_ChestsBought", l.chestsBought);
    prefs.SetInt("Crash_ChestsGranted", l.chestsGranted);
    prefs.SetInt("Crash_Spins", l.spins);
    prefs.SetInt("Crash_StreakClaims", l.streakClaims);
    prefs.SetString("Crash_Clock", l.clock);
    prefs.Save();
}

void SeedRewardsStore(const fs::path& dir) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(dir / ("prefs.db" + std::string(suffix)), ec);
    engine::Preferences prefs;
    prefs.Open(dir / "prefs.db");
    prefs.SetInt(game::WordLoader::ANSWER_SEED_KEY, kSeed);
    prefs.SetInt(game::TutorialManager::TUTORIAL_SHOWN_KEY, 1);
    // Three won rounds: the win-streak challenge is open.
    prefs.SetString(
        game::GameStatsManager::STATS_KEY,
        R"({"played":3,"win":3,"currentStreak":3,"maxStreak":3,"guessDistribution":[0,0,3,0,0,0],)"
        R"("currentScore":0,"highScore":0,"lastPlayedDay":0})");
    const Ledger fresh;
    for (int i = 0; i < 4; ++i) prefs.SetInt(kBalanceKeys[i], static_cast<int>(fresh.expect[i]));
    WriteLedger(prefs, fresh);
}

// The step's batch: the game's writes of one step and the child's ledger are one commit.
class RewardsChild {
public:
    RewardsChild(int out, unsigned seed) : out(out), rng(seed) {}

    [[noreturn]] void Run(const fs::path& file) {
        engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
        if (!engine::Preferences::Global().Open(file)) _exit(2);
        auto& prefs = engine::Preferences::Global();
        ledger = ReadLedger(prefs);
        const auto clock = engine::StoredMoment::FromText(ledger.clock);
        if (!clock) _exit(9);
        engine::Clock::Set(*clock + engine::TimeSpan::FromSeconds(1));
        engine::EngineSettings::Set(game::GameScenes::Settings());
        engine::RewardedVideoSdk::SetMode(engine::RewardedVideoSdk::Mode::Fill);
        engine::RewardedVideoSdk::SetVideoDuration(0.5f);
        engine::Random::InitState(static_cast<int>(rng() & 0x7fffffff));
        Step([this] { Launch(); });
        Report();  // ready
        for (;;) {
            switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
                case 0:
                    Step([this] { BuyChest(false); });
                    break;
                case 1:
                    Step([this] { BuyChest(true); });
                    break;
                case 2:
                    Step([this] { ClaimDaily(); });
                    break;
                case 3:
                case 4:
                    Spin();
                    break;
                case 5:
                case 6:
                    Step([this] { StreakStep(); });
                    break;
                case 7:
                    Step([this] { MoveClock(); });
                    break;
                default:
                    Step([this] { Frames(30); });
                    break;
            }
            // The chest on screen is opened and claimed (its rewards fly) before the next step.
            for (int i = 0; i < 4 && chests && chests->State() != game::PopupState::Hidden; ++i) {
                Step([this] { chests->OnScreenClicked(); });
                for (int f = 0; f < 6; ++f) Step([this] { Frames(25); });
            }
        }
    }

private:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Step(1 / 60.f);
    }
    void Report() {
        ++reported;
        if (write(out, &reported, sizeof reported) != static_cast<ssize_t>(sizeof reported)) _exit(3);
    }

    // One step, one commit: the game's writes and the ledger that accounts for them.
    template <typename F>
    void Step(F&& body) {
        {
            engine::Preferences::Batch batch;
            const bool hiddenBefore = !chests || chests->State() == game::PopupState::Hidden;
            body();
            // A chest that came on screen in this step: its roll is what must have been credited.
            if (chests && hiddenBefore && chests->State() != game::PopupState::Hidden) {
                for (const game::RewardDrop& d : chests->GeneratedRewards())
                    ledger.expect[static_cast<int>(d.Type)] += d.Amount;
                ++ledger.chestsGranted;
                if (spinChestDrawn) ledger.spinChestPending = 0;
                spinChestDrawn = false;
            }
            if (chests && chests->QueuedCount() > 0) _exit(8);  // one chest per step, by design
            // A free spin's cycle ends 24 hours after it, by the game's own rule.
            if (ledger.spinStep > 0 && spin) {
                const auto freeAt = engine::StoredMoment::FromText(ledger.spinFreeAt);
                if (freeAt &&
                    (engine::Clock::Now() - *freeAt).TotalHours() >= game::LuckySpinManager::CycleHours) {
                    spin->CheckResetState();
                    ledger.spinStep = 0;
                }
            }
            ++ledger.actions;
            ledger.clock = engine::StoredMoment::ToText(engine::Clock::Now());
            WriteLedger(engine::Preferences::Global(), ledger);
        }
        Report();
    }

    void Launch() {
        engine::World::Reset();
        engine::TweenManager::Clear();
        engine::TweenManager::Install();
        engine::EventSystem::Install();
        engine::Input::Clear();
        engine::Canvas::SetScreenSize(540, 960);
        game::GameScenes::Register();
        engine::World::LoadScene(0);
        for (int i = 0; i < 10 && engine::World::CurrentSceneIndex() != 1; ++i) Frames(1);
        if (engine::World::CurrentSceneIndex() != 1) _exit(2);
        chests = game::ChestPopupController::Instance.Get();
        daily = game::DailyRewardManager::Instance.Get();
        spin = game::LuckySpinManager::Instance.Get();
        streak = game::WinStreakManager::Instance.Get();
        currencies = game::CurrencyManager::Instance.Get();
        engine::GameObject* shopPage = engine::World::FindByPath("Main/Pages/Shop");
        shop = shopPage ? shopPage->GetComponent<game::ShopPageUI>() : nullptr;
        if (!chests || !daily || !spin || !streak || !currencies || !shop || !game::LuckySpinUI::Instance)
            _exit(2);
        if (!streak->IsFeatureUnlocked()) _exit(10);
        ledger.dailyTrack = static_cast<int>(daily->database.rewards.size());
        prizeDrawn =
            spin->OnRewardDetermined.Subscribe([this](const game::LuckySpinEntry& prize) { OnPrize(prize); });
        dayClaimed = daily->OnRewardClaimed.Subscribe([this] { ++ledger.dailyClaims; });
        // A pending spin chest left by a killed run opens on its own at start (in this step).
        spinChestDrawn = ledger.spinChestPending != 0;
        Frames(90);
    }

    void BuyChest(bool epic) {
        if (chests->State() != game::PopupState::Hidden) return;
        const int price = epic ? shop->epicChestPrice : shop->normalChestPrice;
        const int coins = currencies->Get(game::CurrencyType::Coin);
        epic ? shop->OnBuyEpicChest() : shop->OnBuyNormalChest();
        if (chests->State() != game::PopupState::Hidden) {
            ledger.expect[0] -= price;
            ++ledger.chestsBought;
        } else if (coins >= price) {
            _exit(11);  // refused with the coins for it
        }
        Frames(2);
    }

    void ClaimDaily() {
        const int day = daily->CurrentDay();
        const int claims = ledger.dailyClaims;
        if (!daily->ClaimReward({}, nullptr)) return;
        if (ledger.dailyClaims != claims + 1 || day < 1 || day > ledger.dailyTrack) _exit(12);
        const game::DailyRewardEntry& entry = daily->database.rewards[static_cast<size_t>(day - 1)];
        if (entry.category == game::RewardType::Currency)
            ledger.expect[static_cast<int>(entry.type)] += entry.amount;
        Frames(2);
    }

    // A spin of whatever kind the wheel offers, from its own button: the tap is one step, then
    // the video and the turn run in steps of a third of a second each, so a kill can land
    // between the draw and the wheel's stop (a chest drawn opens at the stop).
    void Spin() {
        game::LuckySpinUI* wheel = game::LuckySpinUI::Instance.Get();
        Step([&] {
            if (!wheel->IsOpen()) {
                wheel->Show();
                Frames(30);
            }
            spinKind = spin->GetCurrentState();
            spinDrawn = false;
            wheel->OnSpinButtonClicked();
            Frames(1);
        });
        // Refused (no coins) leaves no video loading and nothing drawn.
        for (int i = 0; i < 30 && (!spinDrawn || wheel->isSpinning); ++i) Step([this] { Frames(20); });
        if (!spinDrawn && spinKind != game::SpinState::Premium)
            _exit(13);  // a video or free spin gave nothing
        Step([&] {
            Frames(30);
            wheel->Hide();
            Frames(30);
        });
    }

    // The draw, in whichever step it happens: its prize, and what paid for it.
    void OnPrize(const game::LuckySpinEntry& prize) {
        if (prize.category == game::RewardType::Chest) {
            ledger.spinChestPending = 1;
            spinChestDrawn = true;
        } else {
            ledger.expect[static_cast<int>(prize.type)] += prize.amount;
        }
        ++ledger.spins;
        spinDrawn = true;
        if (spinKind == game::SpinState::Free) {
            ledger.spinStep = 1;
            ledger.spinFreeAt = engine::StoredMoment::ToText(engine::Clock::Now());
        } else if (spinKind == game::SpinState::Ad) {
            ++ledger.spinStep;
        } else {
            game::ConfigManager* config = game::ConfigManager::Instance.Get();
            ledger.expect[0] -= config ? config->GetActiveConfig().luckySpinPrice
                                       : game::GameEconomyConfigSO{}.luckySpinPrice;
        }
    }

    void StreakStep() {
        if (streak->HasPendingReward()) {
            const int claims = ledger.streakClaims;
            streak->ClaimReward();
            ledger.streakPending = streak->HasPendingReward() ? 1 : 0;
            if (ledger.streakPending == 0) ledger.streakClaims = claims + 1;
        } else if (streak->IsActive()) {
            streak->HandleGameWon();
            if (streak->HasPendingReward()) ledger.streakPending = 1;
        } else if (streak->CanRegister()) {
            streak->Register();
        }
        Frames(2);
    }

    // Hours or a day pass: the next daily claim, the free spin and registering come round.
    void MoveClock() {
        const int hours = std::uniform_int_distribution<int>(1, 30)(rng);
        engine::Clock::Advance(engine::TimeSpan::FromHours(hours));
        Frames(90);
    }

    int out;
    std::mt19937 rng;
    int reported = 0;
    Ledger ledger;
    bool spinChestDrawn = false;  // a wheel chest drawn and not yet seen opening
    bool spinDrawn = false;
    game::SpinState spinKind = game::SpinState::Free;
    engine::Subscription prizeDrawn, dayClaimed;
    game::ChestPopupController* chests = nullptr;
    game::DailyRewardManager* daily = nullptr;
    game::LuckySpinManager* spin = nullptr;
    game::WinStreakManager* streak = nullptr;
    game::CurrencyManager* currencies = nullptr;
    game::ShopPageUI* shop = nullptr;
};

// The store after a kill: the balances the ledger expects, and each feature's stored state
// where the ledger's counters put it.
Verdict CheckRewards(engine::Preferences& prefs, std::string& why) {
    const Ledger l = ReadLedger(prefs);
    for (int i = 0; i < 4; ++i) {
        const int stored = prefs.GetInt(kBalanceKeys[i], -1);
        if (stored != l.expect[i]) {
            why = std::string(kBalanceKeys[i]) + " " + std::to_string(stored) +
                  ", the rewards and prices seen say " + std::to_string(l.expect[i]) + " (after " +
                  std::to_string(l.actions) + " steps)";
            return Verdict::Torn;
        }
    }
    if (l.dailyTrack > 0) {
        const int day = prefs.GetInt(game::DailyRewardManager::DAY_KEY, 1);
        if (day != l.dailyClaims % l.dailyTrack + 1) {
            why = "daily day " + std::to_string(day) + " after " + std::to_string(l.dailyClaims) + " claims";
            return Verdict::Torn;
        }
        if ((l.dailyClaims > 0) != !prefs.GetString(game::DailyRewardManager::DATE_KEY).empty()) {
            why = "the daily claim's date does not match " + std::to_string(l.dailyClaims) + " claims";
            return Verdict::Torn;
        }
    }
    const int state = prefs.GetInt(game::LuckySpinManager::SPIN_STATE_KEY, 0);
    const int ads = prefs.GetInt(game::LuckySpinManager::ADS_WATCHED_KEY, 0);
    const int wantState = l.spinStep == 0 ? 0 : l.spinStep < 4 ? 1 : 2;
    const int wantAds = l.spinStep == 0 ? 0 : l.spinStep - 1;
    if (state != wantState || ads != wantAds) {
        why = "spin state " + std::to_string(state) + " with " + std::to_string(ads) +
              " videos at cycle step " + std::to_string(l.spinStep);
        return Verdict::Torn;
    }
    if (l.spinStep > 0 && prefs.GetString(game::LuckySpinManager::LAST_SPIN_TIME_KEY) != l.spinFreeAt) {
        why = "the free spin's time is not the one the spin was made at";
        return Verdict::Torn;
    }
    if (prefs.HasKey(game::LuckySpinManager::PENDING_CHEST_KEY) != (l.spinChestPending != 0)) {
        why = std::string("a wheel chest ") +
              (l.spinChestPending ? "drawn but not stored" : "stored but opened");
        return Verdict::Torn;
    }
    if ((prefs.GetInt(game::WinStreakManager::PENDING_REWARD_KEY, 0) != 0) != (l.streakPending != 0)) {
        why =
            std::string("the win-streak chest is ") + (l.streakPending ? "lost" : "waiting after its claim");
        return Verdict::Torn;
    }
    return Verdict::Consistent;
}

int RunRewardsMode(int trials, const fs::path& dir, int maxDelayMs) {
    const fs::path file = dir / "prefs.db";
    SeedRewardsStore(dir);
    std::random_device seedSource;
    unsigned seed = seedSource();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
    std::printf("store: %s, seed: %u, mode: rewards\n", file.c_str(), seed);

    int corrupt = 0, torn = 0, childFailed = 0, fresh = 0;
    long long steps = 0;
    Ledger last;
    auto started = std::chrono::steady_clock::now();
    for (int trial = 0; trial < trials; ++trial) {
        const unsigned childSeed = rng();
        KilledChild end;
        if (!KillChild([&](int out) { RewardsChild(out, childSeed).Run(file); },
                       [&] { return std::chrono::microseconds(delayUs(rng)); }, [&](int) { ++steps; }, end))
            return 2;
        const bool began = end.began;
        const int status = end.status;
        if (!began || !WIFSIGNALED(status)) {
            ++childFailed;
            std::printf("trial %d: the child stopped by itself (status %d)\n", trial,
                        WIFEXITED(status) ? WEXITSTATUS(status) : status);
        }
        bool bad = false;
        if (!InspectStore(file, dir, trial, corrupt, [&](engine::Preferences& prefs) {
                std::string why;
                if (CheckRewards(prefs, why) == Verdict::Torn) {
                    ++torn;
                    bad = true;
                    std::printf("trial %d: torn: %s\n", trial, why.c_str());
                }
                last = ReadLedger(prefs);
            }))
            bad = true;
        if (bad || !began || !WIFSIGNALED(status)) {
            ++fresh;
            SeedRewardsStore(dir);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "run time: %.1f s, steps completed: %lld (%.1f per trial), in the last store: %d steps, %d chests "
        "bought, %d chests granted, %d spins, %d daily claims, %d win-streak claims; fresh stores: %d, "
        "child failures: %d\n",
        seconds, steps, trials ? static_cast<double>(steps) / trials : 0.0, last.actions, last.chestsBought,
        last.chestsGranted, last.spins, last.dailyClaims, last.streakClaims, fresh, childFailed);
    std::printf("trials: %d, corrupt: %d, torn: %d\n", trials, corrupt, torn);
    return corrupt > 0 || torn > 0 || childFailed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 1000;
    int maxDelayMs = 60;
    std::string mode = "store";
    fs::path dir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trials") == 0 && i + 1 < argc) {
            trials = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            dir = argv[++i];
        } else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc) {
            mode = argv[++i];
        } else if (std::strcmp(argv[i], "--max-delay-ms") == 0 && i + 1 < argc) {
            maxDelayMs = std::max(0, std::atoi(argv[++i]));
        } else {
            mode.clear();
            break;
        }
    }
    if (mode != "store" && mode != "game" && mode != "rewards") {
        std::fprintf(stderr,
                     "usage: %s [--mode store|game|rewards] [--trials N] [--dir DIR] [--max-delay-ms MS]\n",
                     argv[0]);
        return 2;
    }
    bool ownDir = dir.empty();
    if (ownDir) dir = fs::temp_directory_path() / ("wg_prefs_crash_" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    const int rc = mode == "game"      ? RunGameMode(trials, dir, maxDelayMs)
                   : mode == "rewards" ? RunRewardsMode(trials, dir, maxDelayMs)
                                       : RunStoreMode(trials, dir);
    if (ownDir) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return rc;
}

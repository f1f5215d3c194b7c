// Kills a process at random moments while it saves, then checks what the store kept.
// --mode store (default): the child saves the four currency keys over and over; the store must
// open and hold exactly one save's worth of values.
// --mode game: the child plays whole rounds through the game's own classes (win, revive, loss);
// the store must hold one consistent state: the stored guesses belong to the answer at the
// stored index and the balances match the rounds that index says were played.
// Usage: bench_engine_prefs_crash [--mode store|game] [--trials N] [--dir DIR]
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

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/GameManager.h"
#include "game/round/RoundController.h"
#include "game/round/SessionData.h"
#include "game/round/SessionSaveManager.h"
#include "game/round/SubtractiveRandom.h"
#include "game/round/WordLoader.h"
#include "game/scenes/GamePage.h"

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

// Returns 0 when all trials pass, 1 when a check fails and 2 when a pipe or a child cannot be
// made. The file is not cleared first, so a store already in the directory is continued.
int RunStoreMode(int trials, const fs::path& dir) {
    const fs::path file = dir / "prefs.db";
    std::random_device seedSource;
    // Printed so that the delays can be repeated. The exact kill points still vary with
    // scheduling.
    unsigned seed = seedSource();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 30'000);
    std::printf("store: %s, seed: %u\n", file.c_str(), seed);

    int corrupt = 0, torn = 0, lost = 0, childFailed = 0;
    long long acknowledged = 0;
    int lastAck = 0;  // the highest count any child saw Save() return for
    auto started = std::chrono::steady_clock::now();

    for (int trial = 0; trial < trials; ++trial) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("pipe");
            return 2;
        }
        // Empty the buffer before the fork, so the child does not start with a copy of unprinted
        // lines.
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }
        if (pid == 0) {
            close(fds[0]);
            RunChild(file, fds[1]);
        }
        // The parent must drop its own write end, or the draining loop below would never reach end
        // of file and would hang.
        close(fds[1]);
        int start = 0;
        // Blocks until the child has opened the store, so that the delay falls among the saves and
        // not in the start-up. If the child exits first, the read returns 0 and began is false.
        bool began = read(fds[0], &start, sizeof start) == static_cast<ssize_t>(sizeof start);
        if (began) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. If it has already
        // exited, it stays a zombie until waitpid, so the pid cannot belong to another process
        // yet.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int n = 0;
        // Data in a pipe outlives its writer, so reports sent before the kill are still here. The
        // starting count was read above, which leaves only completed saves.
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            lastAck = std::max(lastAck, n);
            ++acknowledged;
        }
        close(fds[0]);
        // A child that ended by its own _exit counts as a failure. The raw wait status is printed:
        // on Linux _exit(4) shows as 1024, that is 4 * 256.
        if (!began || !WIFSIGNALED(status)) {
            ++childFailed;
            std::printf("trial %d: the child stopped by itself (status %d)\n", trial, status);
        }

        // Has to be counted before Open(), since Open() is the call that may move the file.
        int asideBefore = CountAside(dir);
        // Lives for one pass of the loop, so the parent has let go of the store before it forks
        // again.
        engine::Preferences prefs;
        bool opened = prefs.Open(file);
        if (!opened || CountAside(dir) != asideBefore) {
            ++corrupt;
            std::printf("trial %d: store was %s\n", trial, opened ? "moved aside" : "unopenable");
            continue;
        }
        // None of the keys is a valid result, when the kill came before the very first save. One
        // to three keys mean that a save was only partly kept. Absent keys read as 0 below, so an
        // empty store still passes the equality test.
        int present = 0;
        for (const char* key : kKeys) present += prefs.HasKey(key) ? 1 : 0;
        int coin = prefs.GetInt(kKeys[0], 0);
        bool same = true;
        for (const char* key : kKeys) same = same && prefs.GetInt(key, 0) == coin;
        if ((present != 0 && present != 4) || !same) {
            ++torn;
            // Here the default is -1, so a missing key can be told from a stored 0.
            std::printf("trial %d: torn values %d %d %d %d\n", trial, prefs.GetInt(kKeys[0], -1),
                        prefs.GetInt(kKeys[1], -1), prefs.GetInt(kKeys[2], -1), prefs.GetInt(kKeys[3], -1));
        } else if (coin < lastAck) {
            // A save that had returned must not be undone by the kill.
            ++lost;
            std::printf("trial %d: holds %d after a save of %d returned\n", trial, coin, lastAck);
        }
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

// Same return codes as RunStoreMode, but this mode begins with a fresh store and takes its longest
// delay from the command line.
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
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("pipe");
            return 2;
        }
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }
        if (pid == 0) {
            close(fds[0]);
            RunGameChild(file, fds[1]);
        }
        close(fds[1]);
        int ready = 0;
        bool began = read(fds[0], &ready, sizeof ready) == static_cast<ssize_t>(sizeof ready);
        if (began) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int n = 0;
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) ++actions;
        close(fds[0]);
        // Status 5: the child reached the end of the planned rounds; the store is checked, then begun afresh.
        const bool endOfPlan = WIFEXITED(status) && WEXITSTATUS(status) == 5;
        if (!began || (!WIFSIGNALED(status) && !endOfPlan)) {
            ++childFailed;
            std::printf("trial %d: the child stopped by itself (status %d)\n", trial, status);
        }

        int asideBefore = CountAside(dir);
        bool bad = false;
        {
            // The block closes this store before SeedStore deletes the file and before the next
            // fork.
            engine::Preferences prefs;
            bool opened = prefs.Open(file);
            if (!opened || CountAside(dir) != asideBefore) {
                ++corrupt;
                bad = true;
                std::printf("trial %d: store was %s\n", trial, opened ? "moved aside" : "unopenable");
            } else {
                std::string why;
                if (Check(prefs, why) == Verdict::Torn) {
                    ++torn;
                    bad = true;
                    std::printf("trial %d: torn: %s\n", trial, why.c_str());
                }
                maxIndex = std::max(maxIndex, prefs.GetInt(game::WordLoader::ANSWER_INDEX_KEY, 0));
            }
        }
        // The next child must start from a state the plan knows.
        if (bad || endOfPlan) {
            ++fresh;
            // Without this, one bad store would make later trials fail as well and inflate the
            // counts.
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

}  // namespace

// An unknown option, or one without its value, clears the mode and so leads to the usage text and
// exit code 2.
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
            // Clamped because the delay distribution needs an upper bound that is not below 0.
            // Only game mode uses it; store mode waits up to 30 ms.
            maxDelayMs = std::max(0, std::atoi(argv[++i]));
        } else {
            mode.clear();
            break;
        }
    }
    if (mode != "store" && mode != "game") {
        std::fprintf(stderr, "usage: %s [--mode store|game] [--trials N] [--dir DIR] [--max-delay-ms MS]\n",
                     argv[0]);
        return 2;
    }
    bool ownDir = dir.empty();
    // The process id keeps runs at the same time apart. Only this directory is removed at the end;
    // one given with --dir stays for inspection.
    if (ownDir) dir = fs::temp_directory_path() / ("wg_prefs_crash_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Set before any fork, so the children inherit the level.
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    const int rc = mode == "game" ? RunGameMode(trials, dir, maxDelayMs) : RunStoreMode(trials, dir);
    if (ownDir) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return rc;
}

// The win-streak challenge's state machine, over a real store file and the settable clock: every
// transition as a row of one table (register, wins, loss, expiry, claim, cooldown end, the level
// lock, a relaunch two days later, unreadable moments, the clock set back), then the saves a
// claim and a counted win make, and the order in which a round reaches the challenge.
#include "game/rewards/WinStreakManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/StoredMoment.h"
#include "game/economy/EconomyFixture.h"
#include "game/economy/GameStatsManager.h"
#include "game/economy/RoundOutcomes.h"
#include "game/economy/WinLevelManager.h"
#include "game/rewards/ChestPopupController.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using State = WinStreakState;

// A fixed start, so stored texts in the table can be written out by hand: 8:00 AM on this day is
// one hour before it, which leaves 23 of the 24 hours.
const DateTime kStart = *DateTime::FromParts(2026, 3, 1, 9, 0, 0);

// The round's two notifications and the row of a win, as the round flow raises them.
class FakeRound : public RoundOutcomes {
public:
    engine::Event<>& GameWonEvent() override { return won; }
    engine::Event<>& GameLostEvent() override { return lost; }
    int WinRow() const override { return 0; }
    // The round offers no statistics of its own; SetUp binds the real GameStatsManager to
    // WinLevelManager::StatsSource instead.
    GameStatsManager* Stats() const override { return nullptr; }
    engine::Event<> won, lost;
};

// One action of a row's script. Only Wait reads hours, Store reads key and text, and Delete reads
// key; the other kinds leave them at their defaults.
struct Step {
    enum Kind { Register, Win, Lose, Claim, Dismiss, Wait, Query, Relaunch, Store, Delete } kind;
    double hours = 0;
    const char* key = nullptr;
    const char* text = nullptr;
};
Step Do(Step::Kind k) {
    return {k};
}
Step Wait(double hours) {
    return {Step::Wait, hours};
}
Step Store(const char* key, const char* text) {
    return {Step::Store, 0, key, text};
}
Step Delete(const char* key) {
    return {Step::Delete, 0, key};
}
std::vector<Step> Wins(int n) {
    return std::vector<Step>(static_cast<size_t>(n), Do(Step::Win));
}
// Joins scripts so that a row reads from left to right. The left side is taken by value, so shared
// scripts such as kRegister are not changed.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Marks a remaining time the row says nothing about. ExpectHours compares with it exactly, which
// works because the same constant is passed through without arithmetic.
constexpr double kUnchecked = -1;

// Filled by position in the table, so a new field belongs at the end with a default; placed
// earlier it would shift the values of the existing rows.
struct Row {
    const char* name;
    int level;  // rounds won before the row starts
    std::vector<Step> steps;
    // What the state reads afterwards, before anything else asks (no refresh).
    State state;
    int progress;
    bool pending;
    // Asked after the state: the popup flag (consumed), then whether registering is open.
    bool popupDue;
    // Asked last of all, since CanRegister also brings the state up to date and could change what
    // the earlier fields describe.
    bool canRegister;
    bool registerTimeStored;
    bool lossTimeStored;
    double challengeLeftHours = kUnchecked;
    double cooldownLeftHours = kUnchecked;
    // Chests shown or queued after the script. With chestPopup false the scene is built without a
    // ChestPopupController, so a claim has nowhere to deliver.
    int chestsGiven = 0;
    bool chestPopup = true;
};

class WinStreakTest : public economy_test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        engine::Clock::Set(kStart);
        // Both bindings look up their object at the time of the call, so they are made once per
        // test and still give the current statistics after a relaunch has replaced them.
        hooks.push_back(RoundOutcomes::Source.Bind([this]() -> RoundOutcomes* { return &round; }));
        hooks.push_back(WinLevelManager::StatsSource.Bind([this] { return stats.Get(); }));
    }
    void TearDown() override {
        // The bindings capture this fixture, so they are dropped before the rest is torn down. The
        // clock goes back to the system's last, so that later tests do not inherit a set time.
        hooks.clear();
        EconomyFixture::TearDown();
        engine::Clock::UseSystem();
    }
    std::vector<engine::Subscription> hooks;

    // The main scene's part of a launch: statistics first, then the level, the balances, the
    // chest popup (without its pictures) and the challenge; a frame lets them subscribe.
    void Launch(bool chestPopup = true) {
        {
            engine::World::BuildScope scope;
            stats = engine::GameObject::Create("GameStatsManager")->AddComponent<GameStatsManager>();
            engine::GameObject::Create("WinLevelManager")->AddComponent<WinLevelManager>();
            MakeConfig(GameEconomyConfigSO{});
            MakeCurrency();
            if (chestPopup) engine::GameObject::Create("Chest")->AddComponent<ChestPopupController>();
            streak = engine::GameObject::Create("WinStreakManager")->AddComponent<WinStreakManager>();
        }
        CurrencyManager::Instance->Initialize();
        ChestData chest;
        chest.chestName = "test";
        // Equal bounds above zero make the chest worth a fixed 100 coins, so a delivered chest
        // always shows in the balance.
        chest.minCoins = chest.maxCoins = 100;
        chest.possiblePowerUps = {CurrencyType::Skip};
        // Set on each launch, because a relaunch creates a new manager that does not carry over
        // the chest given to the old one.
        streak->rewardChest = chest;
        engine::World::Step(1.f / 60);
    }
    // The flag has to be passed on, or a row without the chest popup would get one from its
    // relaunch.
    void Relaunch(bool chestPopup = true) {
        EconomyFixture::Relaunch();
        Launch(chestPopup);
    }
    // Looked up on each call because Relaunch replaces the manager; a reference kept across a
    // relaunch would still mean the old one.
    WinStreakManager& S() { return *streak.Get(); }
    // Writes the statistics as the store holds them, with every played round won: 3 gives played 3
    // and win 3. Call it before Launch, so that the managers start from these numbers.
    static void SetLevel(int wins) {
        const std::string n = std::to_string(wins);
        Prefs().SetString(GameStatsManager::STATS_KEY, R"({"played":)" + n + R"(,"win":)" + n + "}");
        Prefs().Save();
    }
    int Coins() { return CurrencyManager::Instance->Get(CurrencyType::Coin); }
    // Counts the chest on screen as well as those waiting behind it, so one delivered chest gives
    // 1 whether or not it has been shown yet. Without a popup controller the count is 0.
    int Chests() {
        ChestPopupController* chests = ChestPopupController::Instance.Get();
        return chests
                   ? static_cast<int>(chests->QueuedCount()) + (chests->State() != PopupState::Hidden ? 1 : 0)
                   : 0;
    }
    void Run(const Step& step, bool chestPopup) {
        switch (step.kind) {
            case Step::Register:
                S().Register();
                break;
            // Raised inside a batch, as the round raises them.
            case Step::Win: {
                // The batch lives until the closing brace of the case, after Invoke has returned,
                // so what the listeners save during the event is committed together.
                engine::Preferences::Batch batch;
                round.won.Invoke();
                break;
            }
            case Step::Lose: {
                engine::Preferences::Batch batch;
                round.lost.Invoke();
                break;
            }
            case Step::Claim:
                S().ClaimReward();
                break;
            case Step::Dismiss:
                S().DismissProgressPopup();
                break;
            case Step::Wait:
                // Negative hours move the clock back, which is how the rows with a changed clock
                // are made.
                engine::Clock::Advance(TimeSpan::FromHours(step.hours));
                break;
            case Step::Query:
                // The answer is ignored. The call is made because asking is what lets the manager
                // notice that a deadline has passed or a stored moment has changed.
                S().CanRegister();
                break;
            case Step::Relaunch:
                Relaunch(chestPopup);
                break;
            case Step::Store:
                // Goes straight to the store behind the running manager's back, so the row shows
                // how the manager copes with a text it did not write.
                Prefs().SetString(step.key, step.text);
                Prefs().Save();
                break;
            case Step::Delete:
                Prefs().DeleteKey(step.key);
                Prefs().Save();
                break;
        }
    }
    // Compares to within one second: the difference in hours times 3600. With 24 expected, 23.9998
    // hours left is 0.72 seconds off and passes.
    static void ExpectHours(TimeSpan left, double hours, const char* what) {
        if (hours == kUnchecked) return;
        EXPECT_LE(std::abs(left.TotalHours() - hours) * 3600, 1.0)
            << what << " left: " << left.TotalHours() << " h";
    }

    // Belongs to the fixture and not to the scene, so it outlives a relaunch and the managers of
    // the new launch listen to the same events.
    FakeRound round;
    engine::Ref<GameStatsManager> stats;
    engine::Ref<WinStreakManager> streak;
};

const char* const kRegisterKey = WinStreakManager::REGISTER_TIME_KEY;
const char* const kLossKey = WinStreakManager::LAST_LOSS_TIME_KEY;
const std::vector<Step> kRegister{Do(Step::Register)};

// The rows rest on four numbers: level 3 opens the challenge, five wins complete it, it lasts 24
// hours and the cooldown lasts one. An expiry is dated when it is noticed: after a wait of 30
// hours the cooldown still has its full hour, though the deadline passed six hours before. After a
// clock set back 30 days, 24 hours are left and not 744.
TEST_F(WinStreakTest, EveryTransitionOfTheChallenge) {
    const std::vector<Row> rows = {
        // name, level, steps, state, progress, pending, popupDue, canRegister, registerTime, lossTime
        {"level 2 is locked", 2, kRegister, State::Idle, 0, false, false, false, false, false},
        {"a loss while locked or not registered changes nothing",
         3,
         {Do(Step::Lose)},
         State::Idle,
         0,
         false,
         false,
         true,
         false,
         false},
        {"level 3 registers for the whole period", 3, kRegister, State::Active, 0, false, false, false, true,
         false, 24},
        {"a win counts and makes the popup due", 3, kRegister + Wins(1), State::Active, 1, false, true, false,
         true, false, 24},
        {"the fifth win completes: idle, chest waiting", 3, kRegister + Wins(5), State::Idle, 5, true, true,
         false, false, false},
        {"a win after completing counts nothing", 3, kRegister + Wins(6), State::Idle, 5, true, true, false,
         false, false},
        {"registering again waits for the claim", 3, kRegister + Wins(5) + kRegister, State::Idle, 5, true,
         true, false, false, false},
        {"a loss ends the challenge, its wins kept", 3, kRegister + Wins(3) + std::vector{Do(Step::Lose)},
         State::Cooldown, 3, false, true, false, false, true, kUnchecked, 1},
        {"dismissing the popup clears the wins, the cooldown runs on", 3,
         kRegister + Wins(3) + std::vector{Do(Step::Lose), Wait(0.5), Do(Step::Dismiss)}, State::Cooldown, 0,
         false, true, false, false, true, kUnchecked, 0.5},
        {"the deadline passed ends it without a popup; the cooldown runs from then", 3,
         kRegister + Wins(1) + std::vector{Wait(30), Do(Step::Query)}, State::Cooldown, 1, false, false,
         false, false, true, kUnchecked, 1},
        {"a second before the deadline it still runs", 3,
         kRegister + std::vector{Wait(24 - 1.0 / 3600), Do(Step::Query)}, State::Active, 0, false, false,
         false, true, false, 1.0 / 3600},
        {"the claim gives the chest and starts the cooldown", 3,
         kRegister + Wins(5) + std::vector{Do(Step::Claim)}, State::Cooldown, 0, false, true, false, false,
         true, kUnchecked, 1, 1},
        {"an hour after the claim registering opens again", 3,
         kRegister + Wins(5) + std::vector{Do(Step::Claim), Wait(1), Do(Step::Query)}, State::Idle, 0, false,
         true, true, false, false, kUnchecked, kUnchecked, 1},
        {"a claim with no chest popup keeps the chest waiting", 3,
         kRegister + Wins(5) + std::vector{Do(Step::Claim)}, State::Idle, 5, true, true, false, false, false,
         kUnchecked, kUnchecked, 0, false},
        {"relaunched two days later: expired at start, a fresh hour of cooldown", 3,
         kRegister + Wins(2) + std::vector{Wait(48), Do(Step::Relaunch)}, State::Cooldown, 2, false, false,
         false, false, true, kUnchecked, 1},
        {"relaunched mid-challenge: it runs on, the popup flag forgotten", 3,
         kRegister + Wins(2) + std::vector{Wait(5), Do(Step::Relaunch)}, State::Active, 2, false, false,
         false, true, false, 19},
        {"an unreadable register time ends the challenge", 3,
         kRegister + Wins(1) + std::vector{Store(kRegisterKey, "not a moment"), Do(Step::Query)},
         State::Cooldown, 1, false, false, false, false, true, kUnchecked, 1},
        {"a deleted register time ends the challenge", 3,
         kRegister + std::vector{Delete(kRegisterKey), Do(Step::Query)}, State::Cooldown, 0, false, false,
         false, false, true, kUnchecked, 1},
        {"an unreadable loss time ends the cooldown", 3,
         kRegister + std::vector{Do(Step::Lose), Store(kLossKey, "2026-13-45T99:00:00"), Do(Step::Query)},
         State::Idle, 0, false, true, true, false, false},
        {"the old culture form still reads", 3,
         kRegister + std::vector{Store(kRegisterKey, "3/1/2026 8:00:00 AM"), Do(Step::Relaunch)},
         State::Active, 0, false, false, false, true, false, 23},
        {"clock set back a month: the challenge runs a whole period from then, not a month more", 3,
         kRegister + std::vector{Wait(-24 * 30), Do(Step::Query)}, State::Active, 0, false, false, false,
         true, false, 24},
        {"clock set back, then the whole period: it ends", 3,
         kRegister + std::vector{Wait(-24 * 30), Do(Step::Query), Wait(24), Do(Step::Query)}, State::Cooldown,
         0, false, false, false, false, true, kUnchecked, 1},
        {"clock set back a year in the cooldown: it ends an hour later", 3,
         kRegister + std::vector{Do(Step::Lose), Wait(-24 * 365), Do(Step::Query), Wait(1), Do(Step::Query)},
         State::Idle, 0, false, true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from nothing: the previous scene goes first, then its stored values,
        // then the clock returns to the start. The level must be stored before Launch reads it.
        engine::World::Reset();
        Prefs().DeleteAll();
        Prefs().Save();
        engine::Clock::Set(kStart);
        SetLevel(row.level);
        Launch(row.chestPopup);
        // Taken after the launch, so the balance the player starts with does not count as a
        // reward.
        const int coins = Coins();
        for (const Step& step : row.steps) Run(step, row.chestPopup);

        // These reads come first because they show the state as the script left it. The popup flag
        // and CanRegister, which can change the manager, wait until the end of the row.
        EXPECT_EQ(S().State(), row.state);
        EXPECT_EQ(S().Progress(), row.progress);
        EXPECT_EQ(S().HasPendingReward(), row.pending);
        // While a chest waits, the display shows the full target; otherwise it shows the wins,
        // which also stay visible after a loss until the popup is dismissed.
        EXPECT_EQ(S().DisplayProgress(), row.pending ? S().TargetWins() : row.progress);
        // What the next launch reads.
        EXPECT_EQ(Prefs().GetInt(WinStreakManager::STATE_KEY), static_cast<int>(row.state));
        EXPECT_EQ(Prefs().GetInt(WinStreakManager::PROGRESS_KEY), row.progress);
        EXPECT_EQ(Prefs().GetInt(WinStreakManager::PENDING_REWARD_KEY), row.pending ? 1 : 0);
        // In this table a register time is stored in exactly the Active rows and a loss time in
        // exactly the Cooldown rows, so a new row should keep to that pairing.
        EXPECT_EQ(Prefs().HasKey(kRegisterKey), row.registerTimeStored);
        EXPECT_EQ(Prefs().HasKey(kLossKey), row.lossTimeStored);
        // A stored moment is always one the fixed form reads back.
        for (const char* key : {kRegisterKey, kLossKey})
            if (Prefs().HasKey(key)) {
                const std::string text = Prefs().GetString(key);
                // Must stop the test on failure, since the next line dereferences the result.
                ASSERT_TRUE(engine::StoredMoment::FromText(text)) << text;
                // No stored moment may lie in the future. In the rows that set the clock back,
                // this holds only if the manager has moved the stored time back as well.
                EXPECT_LE(*engine::StoredMoment::FromText(text), engine::Clock::Now()) << key << " " << text;
            }
        // Read from the manager after the store has been checked, and only for rows that give a
        // number of hours.
        ExpectHours(S().GetChallengeRemaining(), row.challengeLeftHours, "challenge");
        ExpectHours(S().GetCooldownRemaining(), row.cooldownLeftHours, "cooldown");
        EXPECT_EQ(Chests(), row.chestsGiven);
        // A claim that could not deliver must leave the balance alone. A delivered one credits the
        // coins at once, without the test opening the chest.
        if (row.chestsGiven == 0) {
            EXPECT_EQ(Coins(), coins) << "nothing credited";
        } else {
            EXPECT_GT(Coins(), coins) << "the chest's coins credited at the claim";
        }
        // Taking the flag clears it, so the first call gives the row's value and the second is
        // false in every row.
        EXPECT_EQ(S().TryConsumeProgressPopup(), row.popupDue);
        EXPECT_FALSE(S().TryConsumeProgressPopup()) << "the flag is taken once";
        EXPECT_EQ(S().CanRegister(), row.canRegister);
    }
}

TEST_F(WinStreakTest, TheClaimAndItsChestAreOneCommit) {
    SetLevel(3);
    Launch();
    S().Register();
    for (int i = 0; i < 5; ++i) Run(Do(Step::Win), true);
    // Counted after the registration and the five wins, so that only the saves made by the claim
    // are measured.
    const long long commits = Prefs().CommitCount();
    const int coins = Coins();
    S().ClaimReward();
    // Exactly one commit carries the coins, the cleared reward and the new cooldown. With two, a
    // stop between them could leave the coins paid and the chest still waiting, or the chest gone
    // and nothing paid.
    EXPECT_EQ(Prefs().CommitCount(), commits + 1);
    // The next launch finds the chest's coins and the claim together.
    Relaunch();
    EXPECT_GT(Coins(), coins);
    EXPECT_FALSE(S().HasPendingReward());
    EXPECT_EQ(S().State(), State::Cooldown);
}

TEST_F(WinStreakTest, ARoundsWinAndTheChallengesCountAreOneCommitAndTheStatisticsCountFirst) {
    SetLevel(3);
    Launch();
    S().Register();
    // Starts at a value no level has, so the check also fails if the state change is never
    // announced.
    int levelSeen = -1;
    // Reads the level at the moment the challenge announces its change. It was 3 before the round,
    // so 4 means the win had already reached the statistics.
    S().OnStateChanged.Add([&] { levelSeen = WinLevelManager::Instance->Level(); });
    const long long commits = Prefs().CommitCount();
    Run(Do(Step::Win), true);
    EXPECT_EQ(levelSeen, 4) << "the statistics counted the round before the challenge";
    EXPECT_EQ(Prefs().CommitCount(), commits + 1);
    // A second store opened on the same file sees what was written to disk and not what the
    // running one holds in memory. The win must be there in both the challenge's progress and the
    // statistics.
    engine::Preferences file;
    ASSERT_TRUE(file.Open(dir / "prefs.db"));
    EXPECT_EQ(file.GetInt(WinStreakManager::PROGRESS_KEY), 1);
    EXPECT_NE(file.GetString(GameStatsManager::STATS_KEY).find(R"("win":4)"), std::string::npos);
}

// The bad values are stored before the launch because the manager reads them as it starts. State 9
// becomes Idle, progress -4 becomes 0, and a pending value of 2 does not count as a waiting chest.
TEST_F(WinStreakTest, StoredValuesOutOfRangeReadSafely) {
    Prefs().SetInt(WinStreakManager::STATE_KEY, 9);
    Prefs().SetInt(WinStreakManager::PROGRESS_KEY, -4);
    Prefs().SetInt(WinStreakManager::PENDING_REWARD_KEY, 2);
    Prefs().Save();
    // Level 3 removes the level lock, so CanRegister can only be true here if none of the bad
    // values blocks it.
    SetLevel(3);
    Launch();
    EXPECT_EQ(S().State(), State::Idle);
    EXPECT_EQ(S().Progress(), 0);
    EXPECT_FALSE(S().HasPendingReward());
    EXPECT_TRUE(S().CanRegister());
    EXPECT_TRUE(LoggedPrefix(engine::Log::Level::Warning, "WinStreakManager: stored state 9"));
}

TEST_F(WinStreakTest, TimersAndMessages) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Under an hour the text has minutes and seconds, from an hour on it has hours too. The hours
    // are those within the day, so 25 hours reads as 01:00:00, and a negative span reads as zero.
    const Case cases[] = {
        {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(5), "59:05"},
        {TimeSpan::FromHours(1) + TimeSpan::FromMinutes(2) + TimeSpan::FromSeconds(3), "01:02:03"},
        {TimeSpan{}, "00:00"},
        {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "23:59:59"},
        // Whole days are not shown.
        {TimeSpan::FromHours(25), "01:00:00"},
        {TimeSpan::FromSeconds(-30), "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(WinStreakManager::FormatTimeSpan(c.span), c.text) << c.span.ticks;
    // With no wins the challenge is locked and nothing is running, which is the state the messages
    // and the two zero timers below are read in.
    SetLevel(0);
    Launch();
    WinStreakManager& manager = S();
    // The 3 and the 5 in these texts are the same level and win target that the table of
    // transitions rests on.
    EXPECT_EQ(manager.GetLockedMessage(), "برای باز کردن چالش به سطح 3 برسید");
    EXPECT_EQ(manager.GetRegisterDescriptionMessage(), "باید 5 بار بدون باخت برنده بشی");
    // The space at the end is part of the text and is compared too.
    EXPECT_EQ(manager.GetCooldownBlockedMessage(), "چالش برد متوالی هنوز فعال نیست ");
    // Nothing running: a zero challenge time reads in full, a zero cooldown short.
    EXPECT_EQ(manager.GetChallengeTimerText(), "00:00:00");
    EXPECT_EQ(manager.GetCooldownTimerText(), "00:00");
}

}  // namespace
}  // namespace game

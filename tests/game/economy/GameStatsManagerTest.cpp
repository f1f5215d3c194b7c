// Counting rounds: what each win and loss does to the record, what reaches the store and in
// how many commits, when the update is announced, and loading a damaged stored record.
#include "game/economy/GameStatsManager.h"

#include <climits>
#include <string>
#include <vector>

#include "game/economy/EconomyFixture.h"
#include "game/economy/RoundOutcomes.h"

namespace game {
namespace {

// Plays wins and losses into a GameStatsManager and compares its record, the stored text, the
// commit count and the warnings with expected values. The first fixture calls the manager
// directly; the derived one drives it through the events of a fake round flow, which the manager
// has to find and subscribe to during a frame. A stored record must be in place before Make, since
// the manager loads it as it starts. A win is given as its zero-based row, so this negative value
// can stand for a loss in the same list.
constexpr int kLoss = -1;

class GameStatsManagerTest : public economy_test::EconomyFixture {
protected:
    GameStatsManager* Make() {
        engine::World::BuildScope scope;
        return engine::GameObject::Create("GameStatsManager")->AddComponent<GameStatsManager>();
    }
    // Expects every round to be accepted, so it suits an enabled manager only; refused rounds are
    // tested by calling the handlers directly.
    static void Play(GameStatsManager* m, const std::vector<int>& rounds) {
        for (int r : rounds) EXPECT_TRUE(r == kLoss ? m->HandleGameLost() : m->HandleGameWon(r));
    }
    // What the next launch would read from the file.
    std::string OnDisk() {
        // A second store opened on the same file sees committed data only, so values the global
        // store still holds back do not show here.
        engine::Preferences fresh;
        EXPECT_TRUE(fresh.Open(dir / "prefs.db"));
        return fresh.HasKey(GameStatsManager::STATS_KEY) ? fresh.GetString(GameStatsManager::STATS_KEY)
                                                         : "<absent>";
    }
    void Store(const std::string& text) {
        Prefs().SetString(GameStatsManager::STATS_KEY, text);
        Prefs().Save();
    }
    // Counts warnings from any source since SetUp, so a test expecting an exact number must not
    // cause others.
    size_t Warnings() const {
        size_t n = 0;
        for (auto& l : logs) n += l.level == engine::Log::Level::Warning ? 1 : 0;
        return n;
    }
};

// Leaves lastPlayedDay at its default, which the comparisons then expect in the manager's record
// too.
GameStats Record(int played, int win, int score, int high, int streak, int maxStreak,
                 std::array<int32_t, 6> distribution) {
    GameStats s;
    s.played = played;
    s.win = win;
    s.currentScore = score;
    s.highScore = high;
    s.currentStreak = streak;
    s.maxStreak = maxStreak;
    s.guessDistribution = distribution;
    return s;
}

TEST_F(GameStatsManagerTest, RoundsChangeTheRecordAsCounted) {
    struct Case {
        const char* name;
        GameStats start;
        std::vector<int> rounds;  // the winning row, or kLoss
        GameStats expected;
    };
    // A win on row r adds 6 - r points: rows 1, 2 and 3 give 5 + 4 + 3 = 12. A loss clears the
    // current score and streak but keeps the best ones, so 0, 0, loss, 4 ends with score 2, high
    // score 12, streak 1 and longest streak 2. In the last case 6 points on INT_MAX - 2 would
    // overflow, so the sum stops at INT_MAX.
    const std::vector<Case> cases = {
        {"first-guess win", {}, {0}, Record(1, 1, 6, 6, 1, 1, {1, 0, 0, 0, 0, 0})},
        {"then a loss", {}, {0, kLoss}, Record(2, 1, 0, 6, 0, 1, {1, 0, 0, 0, 0, 0})},
        {"sixth-guess win is one point", {}, {5}, Record(1, 1, 1, 1, 1, 1, {0, 0, 0, 0, 0, 1})},
        {"second, third, fourth guess", {}, {1, 2, 3}, Record(3, 3, 12, 12, 3, 3, {0, 1, 1, 1, 0, 0})},
        {"best score and streak outlive a loss",
         {},
         {0, 0, kLoss, 4},
         Record(4, 3, 2, 12, 1, 2, {2, 0, 0, 0, 1, 0})},
        {"a lower run leaves the best score",
         Record(5, 5, 0, 30, 0, 5, {5, 0, 0, 0, 0, 0}),
         {0, 0},
         Record(7, 7, 12, 30, 2, 5, {7, 0, 0, 0, 0, 0})},
        {"a loss on a fresh record", {}, {kLoss}, Record(1, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0})},
        {"counts stop at the int limit",
         Record(INT_MAX, INT_MAX, INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX, {INT_MAX, 0, 0, 0, 0, 0}),
         {0},
         Record(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, {INT_MAX, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's manager goes before the store is cleared, so the new one loads only
        // what this case puts there.
        engine::World::Reset();
        Prefs().DeleteAll();
        // A default start is left unstored, so those cases also cover loading with no key present.
        if (!(c.start == GameStats{})) Store(c.start.ToJson());
        auto* m = Make();
        Play(m, c.rounds);
        EXPECT_EQ(m->GetStats(), c.expected) << m->GetStats().ToJson();
        EXPECT_EQ(Prefs().GetString(GameStatsManager::STATS_KEY), c.expected.ToJson());
    }
}

TEST_F(GameStatsManagerTest, AWinIsSavedToTheFileInTheCompactFormAndReadBackNextLaunch) {
    auto* m = Make();
    engine::World::Step(1.f / 60);
    EXPECT_EQ(OnDisk(), "<absent>");  // a fresh record waits for the first round
    m->HandleGameWon(0);
    EXPECT_EQ(OnDisk(),
              R"({"played":1,"win":1,"currentScore":6,"highScore":6,"currentStreak":1,"maxStreak":1,)"
              R"("guessDistribution":[1,0,0,0,0,0],"lastPlayedDay":0})");
    Relaunch();
    auto* again = Make();
    EXPECT_EQ(again->GetStats().currentScore, 6);
    // Row 2 adds 4 to the 6 points read back, giving 10, and the streak carries on across the
    // launch.
    again->HandleGameWon(2);
    EXPECT_EQ(again->GetStats(), Record(2, 2, 10, 10, 2, 2, {1, 0, 1, 0, 0, 0}));
}

TEST_F(GameStatsManagerTest, TheUpdateIsAnnouncedWithTheWholeRecordBeforeTheSaveAndAllIsOneCommit) {
    auto* m = Make();
    int raised = 0;
    m->OnScoreUpdated.Add([&] {
        // Runs for the win and for the loss. The high score is 4 both times, as the loss clears
        // only the current score.
        ++raised;
        // Counted completely first, and not yet saved.
        EXPECT_EQ(m->GetStats().highScore, 4);
        EXPECT_NE(Prefs().GetString(GameStatsManager::STATS_KEY, ""), m->GetStats().ToJson());
        Prefs().SetInt("listener", 1);  // a listener that records something of its own
        // This save must join the manager's own commit: the count below rises by one per round,
        // not two.
        Prefs().Save();
    });
    const long long before = Prefs().CommitCount();
    m->HandleGameWon(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Prefs().CommitCount(), before + 1);
    m->HandleGameLost();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Prefs().CommitCount(), before + 2);
}

TEST_F(GameStatsManagerTest, InsideTheRoundsBatchNothingIsWrittenUntilTheBatchEnds) {
    auto* m = Make();
    const long long before = Prefs().CommitCount();
    {
        // Saves made while this object lives are held back, the manager's own included; leaving
        // the block commits the session and the statistics together.
        engine::Preferences::Batch roundAction;
        Prefs().SetString("CurrentRoundSession", "{}");
        Prefs().Save();
        m->HandleGameWon(0);
        EXPECT_EQ(Prefs().CommitCount(), before);
        EXPECT_EQ(OnDisk(), "<absent>");
    }
    EXPECT_EQ(Prefs().CommitCount(), before + 1);
    EXPECT_EQ(GameStats::FromJson(OnDisk()).win, 1);
}

TEST_F(GameStatsManagerTest, ADisabledManagerCountsNothingAndCountsOnceWhenEnabledAgain) {
    auto* m = Make();
    int raised = 0;
    m->OnScoreUpdated.Add([&] { ++raised; });
    m->SetEnabled(false);
    EXPECT_FALSE(m->HandleGameWon(0));
    EXPECT_FALSE(m->HandleGameLost());
    EXPECT_EQ(m->GetStats(), GameStats{});
    m->SetEnabled(true);
    // An extra off and on must not make the next win count or announce twice.
    m->SetEnabled(false);
    m->SetEnabled(true);
    EXPECT_TRUE(m->HandleGameWon(0));
    EXPECT_EQ(m->GetStats().played, 1);
    EXPECT_EQ(raised, 1);
    // The component is still enabled here; an inactive object alone is enough to refuse a round.
    m->GetGameObject()->SetActive(false);
    EXPECT_FALSE(m->HandleGameWon(0));
    EXPECT_EQ(m->GetStats().played, 1);
}

TEST_F(GameStatsManagerTest, AWinOutsideTheBoardIsCountedOnTheNearestRowWithAWarning) {
    auto* m = Make();
    m->HandleGameWon(9);
    m->HandleGameWon(-2);
    // Row 9 counts as row 5 for 1 point and row -2 as row 0 for 6, hence the score of 7.
    EXPECT_EQ(m->GetStats(), Record(2, 2, 7, 7, 2, 2, {1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Warnings(), 2u);
}

TEST_F(GameStatsManagerTest, ADamagedFieldLosesOnlyItselfAndTheNextSaveRepairsTheText) {
    Store(R"({"played":12,"win":"eight","currentScore":3,"highScore":20,"currentStreak":1,)"
          R"("maxStreak":4,"guessDistribution":[0,2,3],"lastPlayedDay":0})");
    auto* m = Make();
    // The win count falls back and is raised to the five wins the guess counts prove.
    EXPECT_EQ(m->GetStats(), Record(12, 5, 3, 20, 1, 4, {0, 2, 3, 0, 0, 0}));
    EXPECT_EQ(Warnings(), 3u);  // the win count, the short distribution, the repair
    // Loading alone writes nothing: the damaged text stays until a round is counted.
    EXPECT_NE(OnDisk().find("eight"), std::string::npos);
    // Row 1 adds 5 to the stored 3, so the score is 8; the wins go from the raised 5 to 6 and the
    // streak from 1 to 2. This save replaces the damaged text.
    m->HandleGameWon(1);
    EXPECT_EQ(OnDisk(), Record(13, 6, 8, 20, 2, 4, {0, 3, 3, 0, 0, 0}).ToJson());
}

TEST_F(GameStatsManagerTest, ARecordStoredAsANumberStartsFreshWithAWarning) {
    // The key exists but holds an integer, which is a different case from a missing key: it gives
    // a warning.
    Prefs().SetInt(GameStatsManager::STATS_KEY, 42);
    Prefs().Save();
    auto* m = Make();
    EXPECT_EQ(m->GetStats(), GameStats{});
    EXPECT_EQ(Warnings(), 1u);
    m->HandleGameLost();
    EXPECT_EQ(OnDisk(), Record(1, 0, 0, 0, 0, 0, {}).ToJson());
}

// A round flow that shows up later than the statistics, as the real one may.
struct LateRound : RoundOutcomes {
    engine::Event<> won, lost;
    int row = 0;
    engine::Event<>& GameWonEvent() override { return won; }
    engine::Event<>& GameLostEvent() override { return lost; }
    // Read when the win is raised, so a test sets the row before invoking the event.
    int WinRow() const override { return row; }
    GameStatsManager* Stats() const override { return nullptr; }
};

class GameStatsSubscriptionTest : public GameStatsManagerTest {
protected:
    void SetUp() override {
        GameStatsManagerTest::SetUp();
        // The source yields null until a test sets present, which imitates a round flow that does
        // not exist yet.
        sourceHook =
            RoundOutcomes::Source.Bind([this]() -> RoundOutcomes* { return present ? &flow : nullptr; });
    }
    void TearDown() override {
        // The binding captures this fixture while Source is static and outlives it, so it has to
        // be released before the fixture goes.
        sourceHook.Reset();
        GameStatsManagerTest::TearDown();
    }
    engine::Subscription sourceHook;
    // Outlives the manager, which the world reset in TearDown destroys, so the events still exist
    // when it unsubscribes.
    LateRound flow;
    bool present = false;
};

TEST_F(GameStatsSubscriptionTest, SubscribesInTheFirstFrameTheRoundFlowExistsAndReadsItsRow) {
    auto* m = Make();
    engine::World::Step(1.f / 60);
    // Two frames without a source show that the manager keeps looking instead of giving up after
    // the first try.
    engine::World::Step(1.f / 60);
    EXPECT_FALSE(m->IsSubscribed());
    present = true;
    engine::World::Step(1.f / 60);
    EXPECT_TRUE(m->IsSubscribed());
    // Set after subscribing, so the row must be read at the win itself: row 3 gives 3 points,
    // which remain as the high score after the loss.
    flow.row = 3;
    flow.won.Invoke();
    flow.lost.Invoke();
    EXPECT_EQ(m->GetStats(), Record(2, 1, 0, 3, 0, 1, {0, 0, 0, 1, 0, 0}));
}

TEST_F(GameStatsSubscriptionTest, DisabledItHearsNothingAndEnabledAgainItCountsEachRoundOnce) {
    present = true;
    auto* m = Make();
    engine::World::Step(1.f / 60);
    ASSERT_TRUE(m->IsSubscribed());
    m->SetEnabled(false);
    EXPECT_FALSE(m->IsSubscribed());
    flow.won.Invoke();
    EXPECT_EQ(m->GetStats().played, 0);
    // The handler must really be removed; a manager that merely ignored the event would pass the
    // check above.
    EXPECT_TRUE(flow.won.Empty());
    m->SetEnabled(true);
    engine::World::Step(1.f / 60);
    // Off and on again with no frame between, then one frame to subscribe: a leftover handler
    // would make the count 2 and the next win count twice.
    m->SetEnabled(false);
    m->SetEnabled(true);
    engine::World::Step(1.f / 60);
    EXPECT_EQ(flow.won.Count(), 1u);
    flow.won.Invoke();
    EXPECT_EQ(m->GetStats().played, 1);
}

TEST_F(GameStatsSubscriptionTest, ADestroyedManagerLeavesTheRoundFlowsEventsEmpty) {
    present = true;
    auto* m = Make();
    engine::World::Step(1.f / 60);
    engine::GameObject::Destroy(m->GetGameObject());
    // Destruction is deferred, so a frame has to pass before the handlers are gone.
    engine::World::Step(1.f / 60);
    EXPECT_TRUE(flow.won.Empty());
    EXPECT_TRUE(flow.lost.Empty());
    // With a handler left behind, this call would reach the destroyed manager.
    flow.won.Invoke();
}

}  // namespace
}  // namespace game

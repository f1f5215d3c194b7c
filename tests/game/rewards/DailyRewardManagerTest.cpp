// The daily reward track over a real store file and the settable clock: one claim per local
// calendar day across midnight, the wrap after the last day, skipped days, the clock moved back,
// a second tap, stored values that are missing, unreadable or out of range, and the claim as
// one save.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StoredMoment.h"
#include "engine/core/World.h"
#include "game/economy/CurrencyManager.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/round/RoundTestSupport.h"

namespace game::testing {
namespace {

// Every line logged while it lives.
class LogCapture {
public:
    LogCapture() {
        old = engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(old)); }
    bool Has(engine::Log::Level level, const std::string& part) const {
        for (const auto& [l, text] : lines)
            if (l == level && text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string All() const {
        std::string all;
        for (const auto& line : lines) all += line.second + "\n";
        return all;
    }

private:
    std::vector<std::pair<engine::Log::Level, std::string>> lines;
    engine::Log::Sink old;
};

engine::DateTime At(const char* iso) {
    return *engine::StoredMoment::FromText(iso);
}

DailyRewardEntry Currency(CurrencyType type, int amount) {
    DailyRewardEntry e;
    e.category = RewardType::Currency;
    e.type = type;
    e.amount = amount;
    return e;
}

// Three days, so a wrap comes soon: 10 coins, 1 word hint, 30 coins.
DailyRewardDatabase Track() {
    DailyRewardDatabase db;
    db.rewards = {Currency(CurrencyType::Coin, 10), Currency(CurrencyType::HintWord, 1),
                  Currency(CurrencyType::Coin, 30)};
    return db;
}

class DailyRewardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::Set(At("2027-01-10T10:00:00"));
        // Balances that read as what the track gave.
        for (const char* key : {CurrencyManager::COIN_KEY, CurrencyManager::HINT_WORD_KEY,
                                CurrencyManager::HINT_KEYBOARD_KEY, CurrencyManager::SKIP_KEY})
            (*prefs).SetInt(key, 0);
        (*prefs).Save();
        Launch();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Clock::UseSystem();
    }
    // A new process over the same store: the services are made again and read it.
    void Launch() {
        FreshWorld();
        {
            engine::World::BuildScope scope;
            engine::GameObject* root = engine::GameObject::Create("Root");
            currencies = root->AddComponent<CurrencyManager>();
            manager = engine::GameObject::Create("Daily", root)->AddComponent<DailyRewardManager>();
            manager->database = Track();
        }
        currencies->Initialize();
    }
    void Relaunch() {
        engine::World::Reset();
        prefs.Reopen();
        Launch();
    }
    bool Claim() { return manager->ClaimReward({}, nullptr); }
    int Coins() const { return currencies->Get(CurrencyType::Coin); }
    int Hints() const { return currencies->Get(CurrencyType::HintWord); }

    TempDir dir;
    PrefsFile prefs{dir.path / "prefs.db"};
    CurrencyManager* currencies = nullptr;
    DailyRewardManager* manager = nullptr;
};

struct Step {
    const char* now;
    bool claimed;  // what a claim at that moment does
    int dayAfter;
};
struct ClaimCase {
    const char* name;
    std::vector<Step> steps;
    int coins, hints;  // credited over the whole case
};

class DailyClaims : public DailyRewardManagerTest, public ::testing::WithParamInterface<ClaimCase> {};

// Each step is a new launch at its moment, so every answer also comes back from the store.
TEST_P(DailyClaims, OneClaimPerLocalCalendarDay) {
    const ClaimCase& c = GetParam();
    for (const Step& step : c.steps) {
        SCOPED_TRACE(step.now);
        engine::Clock::Set(At(step.now));
        Relaunch();
        const bool couldClaim = manager->CanClaim();
        EXPECT_EQ(Claim(), step.claimed);
        EXPECT_EQ(couldClaim, step.claimed) << "CanClaim disagrees with the claim";
        EXPECT_EQ(manager->CurrentDay(), step.dayAfter);
        EXPECT_FALSE(manager->CanClaim()) << "claimable again right after";
        EXPECT_GT(manager->GetRemainingTime().ticks, 0);
    }
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Hints(), c.hints);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DailyClaims,
    ::testing::Values(
        ClaimCase{
            "SameDayTwice", {{"2027-01-10T10:00:00", true, 2}, {"2027-01-10T23:59:59", false, 2}}, 10, 0},
        // A minute later, but a new calendar day.
        ClaimCase{
            "AcrossMidnight", {{"2027-01-10T23:59:00", true, 2}, {"2027-01-11T00:00:00", true, 3}}, 10, 1},
        ClaimCase{"AfterTheLastDay",
                  {{"2027-01-10T10:00:00", true, 2},
                   {"2027-01-11T10:00:00", true, 3},
                   {"2027-01-12T10:00:00", true, 1},
                   {"2027-01-12T22:00:00", false, 1},
                   {"2027-01-13T00:00:01", true, 2}},
                  50,
                  1},
        // Missed days cost nothing and give nothing: the track waits.
        ClaimCase{
            "AfterSkippedDays", {{"2027-01-10T10:00:00", true, 2}, {"2027-01-14T18:00:00", true, 3}}, 10, 1},
        // Back within the day or to the day before: no second claim until the claim's day has passed.
        ClaimCase{"ClockSetBackADay",
                  {{"2027-01-10T10:00:00", true, 2},
                   {"2027-01-10T08:00:00", false, 2},
                   {"2027-01-09T12:00:00", false, 2},
                   {"2027-01-10T23:59:59", false, 2},
                   {"2027-01-11T00:00:00", true, 3}},
                  10,
                  1},
        // Far back: locked until the next midnight of the clock as it now is, not for weeks.
        ClaimCase{"ClockSetBackWeeks",
                  {{"2027-01-10T10:00:00", true, 2},
                   {"2026-12-20T12:00:00", false, 2},
                   {"2026-12-20T23:59:59", false, 2},
                   {"2026-12-21T00:00:00", true, 3}},
                  10,
                  1}),
    [](const auto& info) { return info.param.name; });

TEST_F(DailyRewardManagerTest, AClaimCreditsItsRewardAtOnceAndSavesEverythingInOneCommit) {
    const long long commits = (*prefs).CommitCount();
    ASSERT_TRUE(Claim());
    EXPECT_EQ((*prefs).CommitCount(), commits + 1);
    EXPECT_EQ(Coins(), 10);
    // A kill right after finds the reward, the day and the moment in the store.
    Relaunch();
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(manager->CurrentDay(), 2);
    EXPECT_EQ((*prefs).GetString(DailyRewardManager::DATE_KEY), "2027-01-10T10:00:00");
    EXPECT_EQ((*prefs).GetInt(DailyRewardManager::DAY_KEY), 2);
    EXPECT_FALSE(manager->CanClaim());
}

TEST_F(DailyRewardManagerTest, ASecondClaimInTheSameFrameGivesNothing) {
    int raised = 0;
    engine::Subscription s = manager->OnRewardClaimed.Subscribe([&] { ++raised; });
    EXPECT_TRUE(Claim());
    EXPECT_FALSE(Claim());
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(manager->CurrentDay(), 2);
    EXPECT_EQ(raised, 1);
}

TEST_F(DailyRewardManagerTest, TheCountdownRunsToTheMidnightAfterTheClaim) {
    EXPECT_EQ(manager->GetRemainingTime().ticks, 0) << "zero while a claim waits";
    ASSERT_TRUE(Claim());
    EXPECT_EQ(manager->GetRemainingTime().ticks, engine::TimeSpan::FromHours(14).ticks);
    engine::Clock::Set(At("2027-01-10T23:59:59"));
    EXPECT_EQ(manager->GetRemainingTime().ticks, engine::TimeSpan::FromSeconds(1).ticks);
    engine::Clock::Set(At("2027-01-11T00:00:00"));
    EXPECT_EQ(manager->GetRemainingTime().ticks, 0);
}

struct StoredCase {
    const char* name;
    std::optional<std::string> date;  // none: no key
    std::optional<int> day;
    bool canClaim;
    int dayAfterLoad;
    bool warns;
};

class DailyStoredValues : public DailyRewardManagerTest, public ::testing::WithParamInterface<StoredCase> {};

// Now is 2027-01-10T10:00:00; the track has three days.
TEST_P(DailyStoredValues, AreReadWithoutCrashingOrLockingTheTrack) {
    const StoredCase& c = GetParam();
    if (c.date) (*prefs).SetString(DailyRewardManager::DATE_KEY, *c.date);
    if (c.day) (*prefs).SetInt(DailyRewardManager::DAY_KEY, *c.day);
    (*prefs).Save();
    LogCapture log;
    Relaunch();
    EXPECT_EQ(manager->CurrentDay(), c.dayAfterLoad);
    EXPECT_EQ(manager->CanClaim(), c.canClaim);
    EXPECT_EQ(log.Has(engine::Log::Level::Warning, "DailyRewardManager"), c.warns) << log.All();
    // Whatever was stored, a claim is possible by tomorrow.
    engine::Clock::Set(At("2027-01-11T00:00:00"));
    EXPECT_TRUE(manager->CanClaim());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DailyStoredValues,
    ::testing::Values(StoredCase{"NothingStored", std::nullopt, std::nullopt, true, 1, false},
                      StoredCase{"EmptyDate", "", 2, true, 2, false},
                      StoredCase{"UnreadableDate", "yesterday-ish", 2, true, 2, true},
                      StoredCase{"TodayInTheFixedForm", "2027-01-10T08:00:00", 3, false, 3, false},
                      StoredCase{"YesterdayInTheOldCultureForm", "1/9/2027 11:30:00 PM", 2, true, 2, false},
                      StoredCase{"TodayInTheOldCultureForm", "01/10/2027 09:15:00", 2, false, 2, false},
                      StoredCase{"FarFuture", "2031-05-01T10:00:00", 2, false, 2, true},
                      // The track got shorter: start over.
                      StoredCase{"DayPastTheTrack", "2027-01-09T10:00:00", 9, true, 1, true},
                      StoredCase{"DayZero", std::nullopt, 0, true, 1, true},
                      StoredCase{"NegativeDay", std::nullopt, -4, true, 1, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(DailyRewardManagerTest, AChestDayWithoutItsChestStillCounts) {
    DailyRewardEntry chest;
    chest.category = RewardType::Chest;
    chest.chestName = "gone";
    manager->database.rewards[0] = chest;
    LogCapture log;
    EXPECT_TRUE(Claim());
    EXPECT_TRUE(log.Has(engine::Log::Level::Error, "Chest Data is missing for day 1")) << log.All();
    EXPECT_EQ(manager->CurrentDay(), 2);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(DailyRewardManagerTest, AnEmptyTrackHasNothingToClaim) {
    manager->database.rewards.clear();
    EXPECT_FALSE(manager->CanClaim());
    EXPECT_FALSE(Claim());
    EXPECT_FALSE((*prefs).HasKey(DailyRewardManager::DATE_KEY));
}

}  // namespace
}  // namespace game::testing

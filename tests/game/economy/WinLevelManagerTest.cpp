// The level read live from the statistics: unlocking at a level, the notification after each
// counted round, and subscribing once the statistics appear.
#include "game/economy/WinLevelManager.h"

#include "game/economy/EconomyFixture.h"

namespace game {
namespace {

// Checks that the level always equals the win count held by the statistics and that listeners hear
// of each counted round. The fixture binds the static statistics source to its own reference,
// which is empty until a test calls MakeStats, so a test decides when the statistics appear. Tests
// run a frame after creating the objects, which gives the level manager its chance to subscribe
// before rounds are reported.
class WinLevelManagerTest : public economy_test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        statsHook = WinLevelManager::StatsSource.Bind([this] { return stats.Get(); });
    }
    void TearDown() override {
        // The source is static and its lambda captures this fixture, so it has to be unbound
        // before the fixture goes away.
        statsHook.Reset();
        EconomyFixture::TearDown();
    }
    engine::Subscription statsHook;
    GameStatsManager* MakeStats() {
        engine::World::BuildScope scope;
        stats = engine::GameObject::Create("GameStatsManager")->AddComponent<GameStatsManager>();
        return stats.Get();
    }
    WinLevelManager* MakeLevel() {
        engine::World::BuildScope scope;
        auto* level = engine::GameObject::Create("WinLevelManager")->AddComponent<WinLevelManager>();
        level->OnLevelChanged.Add([this] { ++changed; });
        return level;
    }
    static void Frame() { engine::World::Step(1.f / 60); }

    engine::Ref<GameStatsManager> stats;
    int changed = 0;
};

TEST_F(WinLevelManagerTest, TheThirdWinUnlocksLevelThreeInTheSameEventChain) {
    auto* s = MakeStats();
    auto* level = MakeLevel();
    Frame();
    s->HandleGameWon(0);
    s->HandleGameWon(3);
    EXPECT_EQ(level->Level(), 2);
    EXPECT_FALSE(level->IsUnlocked(3));
    bool unlockedInsideTheUpdate = false;
    // The flag starts false, so it turns true only if the handler ran and already saw the third
    // win.
    level->OnLevelChanged.Add([&] { unlockedInsideTheUpdate = level->IsUnlocked(3); });
    s->HandleGameWon(1);
    EXPECT_TRUE(unlockedInsideTheUpdate);
    EXPECT_EQ(changed, 3);
}

TEST_F(WinLevelManagerTest, ALossAnnouncesAChangeThoughTheLevelStays) {
    auto* s = MakeStats();
    auto* level = MakeLevel();
    Frame();
    s->HandleGameWon(0);
    s->HandleGameLost();
    // One call for the win and one for the loss: listeners must not take the event as proof of a
    // higher level.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(level->Level(), 1);
    EXPECT_TRUE(level->IsUnlocked(1));
}

TEST_F(WinLevelManagerTest, WithoutStatisticsTheLevelIsZeroAndItSubscribesInTheFrameTheyAppear) {
    auto* level = MakeLevel();
    Frame();
    Frame();
    EXPECT_EQ(level->Level(), 0);
    EXPECT_TRUE(level->IsUnlocked(0));
    EXPECT_FALSE(level->IsUnlocked(1));
    // Covers a second way to have no statistics: no source bound at all, rather than one that
    // returns null.
    statsHook.Reset();
    EXPECT_EQ(level->Level(), 0);
    statsHook = WinLevelManager::StatsSource.Bind([this] { return stats.Get(); });

    auto* s = MakeStats();
    Frame();
    s->HandleGameWon(0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(level->Level(), 1);
}

TEST_F(WinLevelManagerTest, DisablingStopsTheNotificationAndEnablingAgainNeverDoublesIt) {
    auto* s = MakeStats();
    auto* level = MakeLevel();
    Frame();
    level->SetEnabled(false);
    s->HandleGameWon(0);
    EXPECT_EQ(changed, 0);
    level->SetEnabled(true);
    level->SetEnabled(false);
    level->SetEnabled(true);
    Frame();
    s->HandleGameWon(0);
    // The win made while disabled is not announced later, and switching twice without a frame
    // between leaves one subscription.
    EXPECT_EQ(changed, 1);
}

TEST_F(WinLevelManagerTest, ASecondCopyRemovesItselfAndTheFirstStaysInstance) {
    auto* first = MakeLevel();
    auto* second = MakeLevel();
    EXPECT_EQ(WinLevelManager::Instance.Get(), first);
    Frame();
    // The second copy may be gone by now, so its pointer is only compared, never followed.
    EXPECT_NE(WinLevelManager::Instance.Get(), second);
    EXPECT_EQ(engine::World::FindObjectsOfType<WinLevelManager>().size(), 1u);
}

}  // namespace
}  // namespace game

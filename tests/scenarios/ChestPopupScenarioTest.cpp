// The chest popup in the real main scene: a grant credits the store at once and holds the
// counters back; the closed chest grows in, a tap opens it and pops the rewards, the next tap flies
// them to their counters, which catch up as each lands; taps during any effect do nothing; a
// second chest waits for the first to close; a kill right after the grant loses nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "game/rewards/ChestPopupController.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

constexpr const char* kChest = "Main/Popups/Chest";
constexpr const char* kBackground = "Main/Popups/Chest/Background";
constexpr int kFramesPerSecond = 60;

int FramesFor(float seconds) {
    return static_cast<int>(seconds * kFramesPerSecond + 0.5f);
}

ChestData FixedChest(int coins, int skips) {
    ChestData chest;
    chest.chestName = "fixed";
    chest.minCoins = chest.maxCoins = coins;
    chest.powerUpDropCount = skips;
    chest.possiblePowerUps = {CurrencyType::Skip};
    return chest;
}

class ChestScene : public GamePageScene {
protected:
    void SetUp() override {
        GamePageScene::SetUp();
        if (HasFatalFailure()) return;
        // The chest is granted from the main page, where the shop and the daily reward send it.
        Relaunch(false);
        engine::Random::InitState(42);
    }
    ChestPopupController* Chest() { return ChestPopupController::Instance.Get(); }
    PopupState State() { return Chest()->State(); }
    CurrencyManager* Currencies() { return CurrencyManager::Instance.Get(); }
    int Balance(CurrencyType t) { return Currencies()->Get(t); }
    int Shown(CurrencyType t) { return Currencies()->Shown(t); }
    bool Active(const std::string& path) {
        engine::GameObject* obj = engine::World::FindByPath(path);
        return obj && obj->IsActiveInHierarchy();
    }
    void Tap() { Click(kBackground); }
    // The grow-in, and a frame for its end.
    void WaitGrowIn() { Frames(FramesFor(Chest()->chestAppearDuration) + 2); }
    // The shake, the punch, the pause and the pops of `items` rewards.
    void WaitOpening(int items) {
        const auto* c = Chest();
        Frames(FramesFor(c->chestShakeDuration + c->chestPunchDuration + c->delayBeforeRewards +
                         items * (c->rewardPopDuration + c->delayBetweenRewards)) +
               3);
    }
    void WaitFadeOut() { Frames(FramesFor(Chest()->popupFadeOutDuration) + 2); }
};

TEST_F(ChestScene, AGrantOpensClaimsAndTheCountersCatchUpAsEachIconLands) {
    const int coins = Balance(CurrencyType::Coin), skips = Balance(CurrencyType::Skip);
    const long long commits = engine::Preferences::Global().CommitCount();
    Chest()->GiveChest(FixedChest(120, 2));

    // In the store at once, in one commit; the counters wait for the icons.
    EXPECT_EQ(Balance(CurrencyType::Coin), coins + 120);
    EXPECT_EQ(Balance(CurrencyType::Skip), skips + 2);
    EXPECT_EQ(engine::Preferences::Global().CommitCount(), commits + 1);
    EXPECT_EQ(Shown(CurrencyType::Coin), coins);
    EXPECT_EQ(Shown(CurrencyType::Skip), skips);

    EXPECT_EQ(State(), PopupState::Animating);
    WaitGrowIn();
    EXPECT_EQ(State(), PopupState::WaitingForOpen);
    EXPECT_TRUE(Active(kBackground));

    Tap();
    EXPECT_EQ(State(), PopupState::Animating);
    WaitOpening(2);
    ASSERT_EQ(State(), PopupState::WaitingForClaim);
    const auto* chestImage =
        Find(std::string(kBackground) + "/Panel/ChestImage")->GetComponent<engine::Image>();
    EXPECT_EQ(chestImage->GetSprite()->name, "chest_open");
    auto amount = [&](int i) {
        return Find(std::string(kChest) + "/Rewards/Item" + std::to_string(i) + "/Amount")
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    EXPECT_EQ(amount(0), "x120");
    EXPECT_EQ(amount(1), "x2");

    Tap();
    EXPECT_EQ(State(), PopupState::Animating);
    EXPECT_FALSE(Active(std::string(kChest) + "/Rewards/Item0")) << "hidden at once as it flies";
    WaitFadeOut();
    EXPECT_EQ(State(), PopupState::Hidden);
    EXPECT_FALSE(Active(kBackground));
    // The coin lands first (0.8 s flight), the skips 0.15 s later.
    EXPECT_EQ(Shown(CurrencyType::Coin), coins);
    Frames(FramesFor(0.8f - Chest()->popupFadeOutDuration) + 1);
    EXPECT_EQ(Shown(CurrencyType::Coin), coins + 120);
    EXPECT_EQ(Shown(CurrencyType::Skip), skips);
    Frames(FramesFor(0.15f) + 1);
    EXPECT_EQ(Shown(CurrencyType::Skip), skips + 2);
    // Landing wrote nothing more: everything was saved at the grant.
    EXPECT_EQ(engine::Preferences::Global().CommitCount(), commits + 1);
    EXPECT_EQ(Balance(CurrencyType::Coin), coins + 120);
}

TEST_F(ChestScene, AKillRightAfterTheGrantLeavesTheWholeChestInTheStore) {
    const int coins = Balance(CurrencyType::Coin), skips = Balance(CurrencyType::Skip);
    Chest()->GiveChest(FixedChest(75, 3));
    Relaunch(false);
    EXPECT_EQ(Balance(CurrencyType::Coin), coins + 75);
    EXPECT_EQ(Balance(CurrencyType::Skip), skips + 3);
    EXPECT_EQ(Shown(CurrencyType::Coin), coins + 75) << "nothing held over a relaunch";
    EXPECT_EQ(State(), PopupState::Hidden) << "a chest is never shown twice";
}

TEST_F(ChestScene, AGrantInsideTheCallersBatchIsOneCommitWithWhatPaidForIt) {
    const int coins = Balance(CurrencyType::Coin);
    const long long commits = engine::Preferences::Global().CommitCount();
    {
        engine::Preferences::Batch purchase;
        ASSERT_TRUE(Currencies()->Spend(CurrencyType::Coin, 10));
        Chest()->GiveChest(FixedChest(30, 1));
    }
    EXPECT_EQ(engine::Preferences::Global().CommitCount(), commits + 1);
    Relaunch(false);
    EXPECT_EQ(Balance(CurrencyType::Coin), coins - 10 + 30);
}

TEST_F(ChestScene, TapsDuringEveryEffectAndWhileHiddenDoNothing) {
    Chest()->OnScreenClicked();
    EXPECT_EQ(State(), PopupState::Hidden);

    Chest()->GiveChest(FixedChest(10, 1));
    Frames(5);
    Tap();  // during the grow-in
    WaitGrowIn();
    EXPECT_EQ(State(), PopupState::WaitingForOpen) << "the tap during the grow-in opened nothing";

    Tap();
    Frames(FramesFor(0.2f));
    Tap();  // during the shake
    Frames(FramesFor(0.5f));
    Tap();  // during the punch or the pops
    EXPECT_EQ(State(), PopupState::Animating);
    WaitOpening(2);
    EXPECT_EQ(State(), PopupState::WaitingForClaim) << "no tap during the opening claimed";

    Tap();
    Frames(3);
    EXPECT_EQ(State(), PopupState::Animating);
    Chest()->OnScreenClicked();  // during the fade-out (the background no longer takes presses)
    WaitFadeOut();
    EXPECT_EQ(State(), PopupState::Hidden);
}

TEST_F(ChestScene, ASecondChestWaitsItsTurnAndOpensAfterTheFirstCloses) {
    const int coins = Balance(CurrencyType::Coin);
    Chest()->GiveChest(FixedChest(100, 0));
    WaitGrowIn();
    Chest()->GiveChest(FixedChest(40, 0));
    // Both are credited at once; only the showing waits.
    EXPECT_EQ(Balance(CurrencyType::Coin), coins + 140);
    EXPECT_EQ(Chest()->QueuedCount(), 1u);
    EXPECT_EQ(State(), PopupState::WaitingForOpen);
    EXPECT_EQ(Chest()->GeneratedRewards().at(0).Amount, 100);

    Tap();
    WaitOpening(1);
    Tap();
    WaitFadeOut();
    // The second follows the first's fade-out at once.
    EXPECT_EQ(Chest()->QueuedCount(), 0u);
    EXPECT_EQ(State(), PopupState::Animating);
    EXPECT_EQ(Chest()->GeneratedRewards().at(0).Amount, 40);
    WaitGrowIn();
    EXPECT_EQ(State(), PopupState::WaitingForOpen);
    Tap();
    WaitOpening(1);
    Tap();
    WaitFadeOut();
    Frames(FramesFor(1.5f));
    EXPECT_EQ(State(), PopupState::Hidden);
    EXPECT_EQ(Shown(CurrencyType::Coin), coins + 140);
}

TEST_F(ChestScene, AChestOfNoDropsStillOpensWaitsForTheClaimAndCloses) {
    Chest()->GiveChest(FixedChest(0, 0));
    WaitGrowIn();
    Tap();
    WaitOpening(0);
    EXPECT_EQ(State(), PopupState::WaitingForClaim);
    Tap();
    WaitFadeOut();
    EXPECT_EQ(State(), PopupState::Hidden);
}

TEST_F(ChestScene, TheBackKeyNeitherClosesTheChestNorReachesBelow) {
    Chest()->GiveChest(FixedChest(10, 0));
    WaitGrowIn();
    engine::Input::QueueBack();
    Frames(2);
    EXPECT_EQ(State(), PopupState::WaitingForOpen);
    EXPECT_TRUE(Active(kBackground));
}

}  // namespace
}  // namespace game::testing

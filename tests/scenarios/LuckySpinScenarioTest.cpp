// The lucky spin in the real main scene, pressed the way a player presses it: the cycle of free,
// video and coin spins and its reset 24 hours after the free spin, the wheel's turn to the drawn
// slice, the prize paid once, and a relaunch in the middle of a turn.
#include <cmath>
#include <string>

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/ConfigManager.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/services/AdsManager.h"
#include "game/shell/LuckySpinUI.h"
#include "game/shell/PageManager.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

using Sdk = engine::RewardedVideoSdk;

constexpr const char* kButton = "Main/Pages/Main/Buttons/LuckySpin";
constexpr const char* kPanel = "Main/Popups/LuckySpin/Panel";
// The spin's 4 s and a little more.
constexpr int kTurnFrames = 4 * 60 + 10;

class LuckySpinScene : public GamePageScene {
protected:
    void SetUp() override {
        engine::Clock::Set(*engine::DateTime::FromParts(2027, 1, 10, 18, 30));
        Sdk::Reset();
        GamePageScene::SetUp();
        // The tests start on the main page.
        Relaunch(false);
    }
    void TearDown() override {
        GamePageScene::TearDown();
        Sdk::Reset();
        engine::Clock::UseSystem();
    }
    LuckySpinManager* Manager() { return LuckySpinManager::Instance.Get(); }
    LuckySpinUI* Wheel() { return LuckySpinUI::Instance.Get(); }
    bool Shown(const std::string& part) {
        engine::GameObject* obj = Find(std::string(kPanel) + "/" + part);
        return obj && obj->IsActiveInHierarchy();
    }
    void Open() {
        Click(kButton);
        Frames(30);
        ASSERT_TRUE(Find("Main/Popups/LuckySpin")->IsActiveInHierarchy());
    }
    // The one spin button on show, pressed; the turn is left to run.
    void Press(const char* button) {
        ASSERT_TRUE(Shown(button)) << button;
        Click(std::string(kPanel) + "/" + button);
    }
    void WatchVideo() {
        for (int i = 0; i < 60 * 8 && Sdk::IsShowing(); ++i) Frames(1);
    }
    // Waits for the ad network's first load.
    void WaitForVideo() {
        for (int i = 0; i < 120 && !Sdk::IsLoaded(AdsManager::Instance->rewardID); ++i) Frames(1);
    }
    SpinState State() { return Manager()->GetCurrentState(); }
    int Price() { return ConfigManager::Instance->GetActiveConfig().luckySpinPrice; }
    int Total() {
        CurrencyManager* c = CurrencyManager::Instance.Get();
        return c->Get(CurrencyType::Coin) + c->Get(CurrencyType::HintWord) +
               c->Get(CurrencyType::HintKeyboard) + c->Get(CurrencyType::Skip);
    }
    // A wheel of one coin prize of `amount`, so each spin's prize is known.
    void OnlyCoins(int amount) {
        LuckySpinEntry coins;
        coins.title = "coins";
        coins.amount = amount;
        coins.icon = "icon_coin";
        Manager()->database.entries.assign(8, coins);
        for (size_t i = 0; i < 8; ++i) Manager()->database.entries[i].weight = i == 3 ? 1.f : 0.f;
    }
};

TEST_F(LuckySpinScene, TheCycleRunsFreeThenThreeVideosThenCoinsAndComesBackADayAfterTheFreeSpin) {
    // Coins only: a drawn chest would open over the wheel and take the next press.
    OnlyCoins(10);
    WaitForVideo();
    Open();
    EXPECT_EQ(State(), SpinState::Free);
    EXPECT_TRUE(Find(std::string(kButton) + "/Badge")->IsActiveInHierarchy());
    Press("FreeSpin");
    EXPECT_EQ(State(), SpinState::Ad);
    EXPECT_EQ(Manager()->GetRemainingAds(), 3);
    const auto stamp =
        engine::StoredMoment::FromText((*prefs)->GetString(LuckySpinManager::LAST_SPIN_TIME_KEY));
    ASSERT_TRUE(stamp);
    EXPECT_LE((engine::Clock::Now() - *stamp).TotalSeconds(), 1.0) << "stamped now, in the fixed form";
    EXPECT_FALSE(Find(std::string(kButton) + "/Badge")->IsActiveInHierarchy()) << "the free spin is used";
    Frames(kTurnFrames);

    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        WaitForVideo();
        Press("AdSpin");
        ASSERT_TRUE(Sdk::IsShowing());
        WatchVideo();
        EXPECT_EQ(Manager()->GetRemainingAds(), 3 - video);
        Frames(kTurnFrames);
    }
    EXPECT_EQ(State(), SpinState::Premium);
    EXPECT_TRUE(Shown("CoinSpin"));
    EXPECT_TRUE(Shown("Price"));

    // Within a second of 24 hours after the free spin, whatever the state.
    engine::Clock::Set(*stamp + engine::TimeSpan::FromHours(24) - engine::TimeSpan::FromSeconds(3));
    Frames(60);
    EXPECT_EQ(State(), SpinState::Premium);
    // The once-a-second check finds it within a second of the 24 hours.
    Frames(2 * 60 + 62);
    EXPECT_TRUE(Shown("FreeSpin")) << "the open wheel follows the reset";
    EXPECT_EQ(State(), SpinState::Free);
    EXPECT_EQ(Manager()->GetRemainingAds(), 3);
    EXPECT_TRUE(Find(std::string(kButton) + "/Badge")->IsActiveInHierarchy());
}

TEST_F(LuckySpinScene, NoVideoOffersTheCoinSpinUntilTheWheelOpensAgainAndAnEarlyCloseSpinsNothing) {
    Sdk::Reset();
    Sdk::SetMode(Sdk::Mode::NoFill);
    Relaunch(false);
    Open();
    Press("FreeSpin");
    Frames(kTurnFrames);
    const int coins = CurrencyManager::Instance->Coins();
    Press("AdSpin");
    EXPECT_TRUE(MessageShown(LuckySpinManager::NoVideoMessage));
    EXPECT_EQ(State(), SpinState::Premium);
    EXPECT_TRUE(Shown("CoinSpin"));
    EXPECT_EQ((*prefs)->GetInt(LuckySpinManager::SPIN_STATE_KEY), static_cast<int>(SpinState::Ad))
        << "only shown as the coin spin, never stored";
    EXPECT_EQ(CurrencyManager::Instance->Coins(), coins);

    Click(std::string(kPanel) + "/Back");
    Frames(30);
    Sdk::SetMode(Sdk::Mode::Fill);
    // The service's next retry loads one.
    for (int i = 0; i < 90 * 60 && !Sdk::IsLoaded(AdsManager::Instance->rewardID); ++i) Frames(1);
    Open();
    EXPECT_TRUE(Shown("AdSpin")) << "reopening offers the video again";

    // Closed before its reward: no spin, no count.
    const int total = Total();
    Press("AdSpin");
    ASSERT_TRUE(Sdk::IsShowing());
    Frames(60);
    Sdk::CloseVideo();
    Frames(2);
    EXPECT_FALSE(Sdk::IsShowing());
    EXPECT_FALSE(Wheel()->isSpinning);
    EXPECT_EQ(Manager()->GetRemainingAds(), 3);
    EXPECT_EQ(Total(), total);
}

TEST_F(LuckySpinScene, ACoinSpinShortByOneTakesNothingAndOpensTheShopAndExactCoinsPay) {
    (*prefs)->SetInt(LuckySpinManager::SPIN_STATE_KEY, static_cast<int>(SpinState::Premium));
    (*prefs)->SetString(LuckySpinManager::LAST_SPIN_TIME_KEY, "2027-01-10T12:00:00");
    (*prefs)->Save();
    Relaunch(false);
    OnlyCoins(10);

    SetCoins(Price() - 1);
    Open();
    auto* price = Find(std::string(kPanel) + "/Price/Value")->GetComponent<engine::Text>();
    EXPECT_EQ(price->GetColor(), Theme::PriceShort);
    Press("CoinSpin");
    EXPECT_EQ(CurrencyManager::Instance->Coins(), Price() - 1);
    EXPECT_TRUE(MessageShown(LuckySpinManager::NotEnoughCoinsMessage));
    Frames(kSlideFrames);
    EXPECT_EQ(PageManager::Instance->GetCurrentPage(), PageType::Shop);
    EXPECT_FALSE(Wheel()->IsOpen());

    PageManager::Instance->Show(PageType::Main, true);
    Frames(2);
    SetCoins(Price());
    Open();
    EXPECT_EQ(price->GetColor(), Theme::PriceAffordable);
    Press("CoinSpin");
    // Paid and credited in the same save: the prize is in the store before the wheel stops.
    EXPECT_EQ(CurrencyManager::Instance->Coins(), 10);
    prefs->Reopen();
    EXPECT_EQ((*prefs)->GetInt(CurrencyManager::COIN_KEY), 10);
}

TEST_F(LuckySpinScene, TheWheelStopsWithTheDrawnSliceUnderThePointerAndPaysOnceWhateverIsTapped) {
    SetCoins(0);
    Open();
    OnlyCoins(25);
    Press("FreeSpin");
    ASSERT_TRUE(Wheel()->isSpinning);
    EXPECT_EQ(CurrencyManager::Instance->Coins(), 25) << "credited at the draw";
    EXPECT_EQ(CurrencyManager::Instance->Shown(CurrencyType::Coin), 0) << "shown when its icon lands";
    // Taps and the back key during the turn do nothing.
    engine::Input::QueueBack();
    Frames(1);
    Click(std::string(kPanel) + "/Back");
    Click(std::string(kPanel) + "/AdSpin");
    Wheel()->OnSpinButtonClicked();
    EXPECT_TRUE(Wheel()->IsOpen());
    Frames(kTurnFrames);
    EXPECT_FALSE(Wheel()->isSpinning);
    EXPECT_NEAR(Wheel()->WheelAngle(), 3 * 45.f, 0.01f);
    // The wheel's own angle says the same.
    const float z = engine::RectTransform::Of(Find(std::string(kPanel) + "/Wheel"))->GetLocalEulerAngles().z;
    EXPECT_NEAR(std::fmod(z + 720.f, 360.f), 135.f, 0.1f);
    Frames(120);
    EXPECT_EQ(CurrencyManager::Instance->Coins(), 25);
    EXPECT_EQ(CurrencyManager::Instance->Shown(CurrencyType::Coin), 25);

    // A second spin from the wheel's resting angle also stops on its slice.
    for (size_t i = 0; i < 8; ++i) Manager()->database.entries[i].weight = i == 6 ? 1.f : 0.f;
    SetCoins(Price());
    Press("AdSpin");
    WatchVideo();
    Frames(kTurnFrames + 120);
    EXPECT_NEAR(Wheel()->WheelAngle(), 6 * 45.f, 0.01f);
    EXPECT_EQ(CurrencyManager::Instance->Coins(), Price() + 25);
}

TEST_F(LuckySpinScene, AKillMidTurnKeepsTheSpinAndItsPrizeAndAChestOpensAtTheNextStart) {
    SetCoins(0);
    Open();
    // Slice 7 is the chest.
    auto& entries = Manager()->database.entries;
    ASSERT_EQ(entries.size(), 8u);
    ASSERT_EQ(entries[7].category, RewardType::Chest);
    for (size_t i = 0; i < 8; ++i) entries[i].weight = i == 7 ? 1.f : 0.f;
    Press("FreeSpin");
    Frames(60);
    ASSERT_TRUE(Wheel()->isSpinning);
    // The process ends here: what the store holds is all there is.
    Relaunch(false);
    Frames(5);
    EXPECT_EQ(State(), SpinState::Ad) << "the free spin is spent";
    ASSERT_TRUE(ChestPopupController::Instance);
    EXPECT_NE(ChestPopupController::Instance->State(), PopupState::Hidden) << "the chest won opens";
    EXPECT_GE(CurrencyManager::Instance->Coins(), ChestPopupController::Instance->CurrentChest().minCoins);
    EXPECT_FALSE((*prefs)->HasKey(LuckySpinManager::PENDING_CHEST_KEY));
    const int coins = CurrencyManager::Instance->Coins();
    Relaunch(false);
    Frames(5);
    EXPECT_EQ(CurrencyManager::Instance->Coins(), coins) << "and only once";
    EXPECT_EQ(ChestPopupController::Instance->State(), PopupState::Hidden);
}

struct StoredCycle {
    const char* name;
    const char* stamp;  // nullptr: none
    int state;
    SpinState expected;
    const char* stampAfter;  // nullptr: none
};

TEST_F(LuckySpinScene, AStoredCycleThatCouldNeverEndDoesNotBlockTheFreeSpin) {
    const StoredCycle cases[] = {
        {"running", "2027-01-10T08:00:00", 2, SpinState::Premium, "2027-01-10T08:00:00"},
        {"over", "2027-01-09T18:00:00", 2, SpinState::Free, nullptr},
        {"unreadable", "tomorrow-ish", 1, SpinState::Free, nullptr},
        {"old culture form", "1/10/2027 8:00:00 AM", 1, SpinState::Ad, "1/10/2027 8:00:00 AM"},
        {"clock set back", "2030-05-01T10:00:00", 2, SpinState::Premium, "now"},
        {"spun without a stamp", nullptr, 2, SpinState::Free, nullptr},
        {"no such state", "2027-01-10T08:00:00", 7, SpinState::Free, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (*prefs)->SetInt(LuckySpinManager::SPIN_STATE_KEY, c.state);
        if (c.stamp)
            (*prefs)->SetString(LuckySpinManager::LAST_SPIN_TIME_KEY, c.stamp);
        else
            (*prefs)->DeleteKey(LuckySpinManager::LAST_SPIN_TIME_KEY);
        (*prefs)->Save();
        Relaunch(false);
        engine::Clock::Set(*engine::DateTime::FromParts(2027, 1, 10, 18, 30));
        EXPECT_EQ(State(), c.expected);
        const std::string after = (*prefs)->GetString(LuckySpinManager::LAST_SPIN_TIME_KEY);
        if (c.stampAfter && std::string(c.stampAfter) == "now") {
            // Moved to the moment the clock was seen going back, within the launch's frames.
            const auto moved = engine::StoredMoment::FromText(after);
            ASSERT_TRUE(moved);
            EXPECT_LE(std::abs((engine::Clock::Now() - *moved).TotalSeconds()), 60.0);
        } else if (c.stampAfter)
            EXPECT_EQ(after, c.stampAfter);
        else
            EXPECT_FALSE((*prefs)->HasKey(LuckySpinManager::LAST_SPIN_TIME_KEY));
    }
}

}  // namespace
}  // namespace game::testing

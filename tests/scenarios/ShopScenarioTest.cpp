// The shop page in the real main scene, reached from the main page: both chests at the
// configuration's prices, bought in one save with the chest they roll (or refused, nothing
// taken), a double tap buying one; the daily reward button; the free coins for videos with their
// daily limit, the countdown to midnight, midnight itself and a clock moved back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/Clock.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/ConfigManager.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/FreeCoinButton.h"
#include "game/services/RtlTextHelper.h"
#include "game/shell/PageManager.h"
#include "game/shell/ShopPageUI.h"
#include "game/ui/CountdownLabel.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

using Sdk = engine::RewardedVideoSdk;
using engine::DateTime;

constexpr const char* kShop = "Main/Pages/Shop";
constexpr const char* kNormalBuy = "Main/Pages/Shop/NormalChest/Buy";
constexpr const char* kFreeCoins = "Main/Pages/Shop/FreeCoins";
constexpr int kFramesPerSecond = 60;
constexpr float kVideoSeconds = 1;

int FramesFor(float seconds) {
    return static_cast<int>(seconds * kFramesPerSecond + 0.5f);
}

DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return *DateTime::FromParts(2027, 1, day, hour, minute, second);
}

class Shop : public GamePageScene {
protected:
    void SetUp() override {
        engine::Clock::Set(At(10, 12));
        Sdk::Reset();
        Sdk::SetVideoDuration(kVideoSeconds);
        GamePageScene::SetUp();
        if (HasFatalFailure()) return;
        Relaunch(false);
        OpenShop();
    }
    void TearDown() override {
        GamePageScene::TearDown();
        Sdk::Reset();
        engine::Clock::UseSystem();
    }
    // A relaunch that lands on the shop again, the clock at `at` when the page first shows; the
    // network forgets the video it had loaded and fills (or not) from now on.
    void RelaunchOnShop(std::optional<DateTime> at = std::nullopt, Sdk::Mode mode = Sdk::Mode::Fill) {
        Sdk::Reset();
        Sdk::SetVideoDuration(kVideoSeconds);
        Sdk::SetMode(mode);
        Relaunch(false);
        // After the relaunch: a fresh world restarts game time, which the set clock runs on.
        if (at) engine::Clock::Set(*at);
        OpenShop();
    }
    void OpenShop() {
        Click("Main/Pages/Main/Buttons/Shop");
        Frames(kSlideFrames);
        ASSERT_EQ(PageManager::Instance->GetCurrentPage(), PageType::Shop);
    }
    ShopPageUI* Page() { return Find(kShop)->GetComponent<ShopPageUI>(); }
    FreeCoinButton* FreeCoins() { return Find(kFreeCoins)->GetComponent<FreeCoinButton>(); }
    ChestPopupController* Chest() { return ChestPopupController::Instance.Get(); }
    const GameEconomyConfigSO& Economy() { return ConfigManager::Instance->GetActiveConfig(); }
    int Coins() { return CurrencyManager::Instance->Coins(); }
    int ShownCoins() { return CurrencyManager::Instance->Shown(CurrencyType::Coin); }
    long long Commits() { return engine::Preferences::Global().CommitCount(); }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->GetText(); }
    std::string Timer() { return Text(std::string(kFreeCoins) + "/Timer"); }
    int StoredCount() { return (*prefs)->GetInt(FreeCoinButton::ADS_WATCHED_KEY, -1); }
    int ChestCoins() {
        int coins = 0;
        for (const RewardDrop& drop : Chest()->GeneratedRewards())
            if (drop.Type == CurrencyType::Coin) coins += drop.Amount;
        return coins;
    }
    void StoreDay(DateTime last, int count) {
        (*prefs)->SetString(FreeCoinButton::LAST_AD_DATE_KEY, engine::StoredMoment::ToBinaryText(last));
        (*prefs)->SetInt(FreeCoinButton::ADS_WATCHED_KEY, count);
        (*prefs)->Save();
    }
    // Taps the free coins and plays the video to its end.
    void WatchVideo() {
        Frames(FramesFor(Sdk::FillDelay + 0.2f));  // the next video loads
        Click(kFreeCoins);
        ASSERT_TRUE(Sdk::IsShowing());
        Frames(FramesFor(kVideoSeconds + 0.2f));
        if (Sdk::IsShowing()) Sdk::CloseVideo();
        Frames(2);
    }
    static std::string Countdown(engine::TimeSpan left) {
        return RtlTextHelper::Ltr(CountdownLabel::Hms(left));
    }
};

TEST_F(Shop, TheOffersShowTheConfigurationsPricesAndTheChestsContent) {
    ShopPageUI* page = Page();
    EXPECT_EQ(page->normalChest.chestName, "normalChest");
    EXPECT_EQ(page->epicChest.chestName, "epicChest");
    auto* normalPrice = Find("Main/Pages/Shop/NormalChest/Price")->GetComponent<PriceTag>();
    auto* epicPrice = Find("Main/Pages/Shop/EpicChest/Price")->GetComponent<PriceTag>();
    EXPECT_EQ(normalPrice->Price(), Economy().normalChestPrice);
    EXPECT_EQ(epicPrice->Price(), Economy().epicChestPrice);
    EXPECT_EQ(Text("Main/Pages/Shop/NormalChest/Info"), ShopPageUI::InfoLine(page->normalChest));
    EXPECT_EQ(Text("Main/Pages/Shop/EpicChest/Info"), ShopPageUI::InfoLine(page->epicChest));
    ChestData three;
    three.minCoins = three.maxCoins = 500;  // coins are not items
    three.powerUpDropCount = 3;
    EXPECT_EQ(ShopPageUI::InfoLine(three), "شامل 3 آیتم تصادفی");

    // The tags follow the balance: one coin short reads as short at once.
    SetCoins(Economy().normalChestPrice);
    EXPECT_TRUE(normalPrice->Affordable());
    SetCoins(Economy().normalChestPrice - 1);
    EXPECT_FALSE(normalPrice->Affordable());
}

TEST_F(Shop, ABalanceOfTheExactPriceBuysAndOneCoinShortTakesNothing) {
    for (const int shortBy : {0, 1}) {
        SCOPED_TRACE(shortBy);
        RelaunchOnShop();
        const int price = Economy().normalChestPrice;
        SetCoins(price - shortBy);
        const long long commits = Commits();
        const int refusals = Played("no_more");
        Click(kNormalBuy);
        if (shortBy == 0) {
            EXPECT_NE(Chest()->State(), PopupState::Hidden) << "the chest opens over the page";
            EXPECT_EQ(Chest()->CurrentChest().chestName, "normalChest");
            EXPECT_EQ(Coins(), ChestCoins()) << "the price leaves 0; the chest's coins come on top";
            EXPECT_EQ(Commits(), commits + 1) << "the spend and the chest in one save";
            EXPECT_EQ(Played("no_more"), refusals);
        } else {
            EXPECT_EQ(Chest()->State(), PopupState::Hidden);
            EXPECT_EQ(Coins(), price - 1);
            EXPECT_EQ(Commits(), commits);
            EXPECT_EQ(Played("no_more"), refusals + 1);
            EXPECT_TRUE(MessageShown(ShopPageUI::NotEnoughCoinsMessage));
        }
    }
}

TEST_F(Shop, ADoubleTapOnBuyBuysOneChest) {
    const int price = Economy().normalChestPrice;
    SetCoins(3 * price);
    // Two taps in one frame, and a third a frame later on the popup that now covers the page.
    engine::GameObject* buy = Find(kNormalBuy);
    engine::EventSystem::UpdateLayout();
    engine::Vector2 corners[4];
    engine::RectTransform::Of(buy)->GetWorldCorners(corners);
    const engine::Vector2 screen = engine::Canvas::CanvasToScreen(
        {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    for (int i = 0; i < 2; ++i) {
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, screen});
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, screen});
    }
    Frames(1);
    Click(kNormalBuy);
    EXPECT_EQ(Chest()->QueuedCount(), 0u);
    EXPECT_EQ(Coins(), 2 * price + ChestCoins());
}

TEST_F(Shop, TwoBuysInOneMomentSellOneChestEvenWhereNoPopupBlocksTheSecond) {
    // Handlers reached without a press (the back of a queued input, a script) meet no backdrop.
    const int price = Economy().normalChestPrice;
    SetCoins(3 * price);
    Page()->OnBuyNormalChest();
    Page()->OnBuyNormalChest();
    EXPECT_EQ(Chest()->QueuedCount(), 0u);
    EXPECT_EQ(Coins(), 2 * price + ChestCoins());
}

TEST_F(Shop, TheDailyButtonOpensTheDailyRewardPageOverTheShop) {
    const int clicks = Played("click");
    Click("Main/Pages/Shop/DailyRewardButton");
    EXPECT_EQ(Played("click"), clicks + 1);
    EXPECT_EQ(PageManager::Instance->GetCurrentPage(), PageType::DailyReward);
    ASSERT_FALSE(PageManager::Instance->BackStack().empty());
    EXPECT_EQ(PageManager::Instance->BackStack().back(), PageType::Shop);
}

TEST_F(Shop, AWatchedVideoPaysItsCoinsWithTheCountInOneSaveAndTheCounterCatchesUp) {
    FreeCoinButton* button = FreeCoins();
    EXPECT_EQ(Timer(), FreeCoinButton::FreeText);
    EXPECT_EQ(Text(std::string(kFreeCoins) + "/Amount"), std::to_string(Economy().freeItemCoins));
    const int coins = Coins();
    Frames(FramesFor(Sdk::FillDelay + 0.2f));
    const long long commits = Commits();
    Click(kFreeCoins);
    ASSERT_TRUE(Sdk::IsShowing());
    Frames(FramesFor(kVideoSeconds + 0.2f));
    if (Sdk::IsShowing()) Sdk::CloseVideo();
    Frames(2);
    EXPECT_EQ(Coins(), coins + Economy().freeItemCoins);
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(Commits(), commits + 1) << "the coins and the count in one save";
    EXPECT_EQ(button->CurrentAdsWatched(), 1);
    EXPECT_FALSE(button->IsCooldown());
    EXPECT_LT(ShownCoins(), Coins()) << "the counter waits for the coins to land";
    Frames(FramesFor(2));
    EXPECT_EQ(ShownCoins(), Coins());
    EXPECT_EQ(Text("Main/Pages/Shop/Wallet/Currencies/Coin/Value"), std::to_string(Coins()));
}

TEST_F(Shop, NoVideoAndAVideoClosedEarlyPayAndCountNothing) {
    const int coins = Coins();
    RelaunchOnShop(std::nullopt, Sdk::Mode::NoFill);
    Frames(FramesFor(Sdk::FillDelay + 0.2f));
    const int refusals = Played("no_more");
    Click(kFreeCoins);
    EXPECT_FALSE(Sdk::IsShowing());
    EXPECT_EQ(Played("no_more"), refusals + 1);
    EXPECT_TRUE(MessageShown(FreeCoinButton::NoVideoMessage));

    RelaunchOnShop();
    Frames(FramesFor(Sdk::FillDelay + 0.2f));
    Click(kFreeCoins);
    ASSERT_TRUE(Sdk::IsShowing());
    Frames(FramesFor(kVideoSeconds / 2));
    Sdk::CloseVideo();
    Frames(FramesFor(1));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(FreeCoins()->CurrentAdsWatched(), 0);
    EXPECT_EQ(FreeCoinButton::WatchedToday(), 0);
    EXPECT_EQ(Timer(), FreeCoinButton::FreeText);
}

TEST_F(Shop, TheFifthVideoOfTheDayStartsTheCountdownToMidnight) {
    const int coins = Coins();
    for (int i = 0; i < 5; ++i) WatchVideo();
    FreeCoinButton* button = FreeCoins();
    EXPECT_EQ(Coins(), coins + 5 * Economy().freeItemCoins);
    EXPECT_TRUE(button->IsCooldown());
    EXPECT_FALSE(Find(kFreeCoins)->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(Find(kFreeCoins)->GetComponent<engine::Image>()->GetMaterial(), engine::Image::Material::Grey);
    EXPECT_EQ(Timer(), Countdown(At(11, 0) - engine::Clock::Now()));
    // A sixth tap shows nothing.
    Frames(FramesFor(Sdk::FillDelay + 0.2f));
    button->OnClick();
    EXPECT_FALSE(Sdk::IsShowing());

    // The day's count outlives the app.
    RelaunchOnShop();
    EXPECT_TRUE(FreeCoins()->IsCooldown());
    EXPECT_EQ(FreeCoins()->CurrentAdsWatched(), 5);
}

TEST_F(Shop, MidnightMakesTheButtonReadyWithACountOfZero) {
    for (const int watched : {5, 3}) {
        SCOPED_TRACE(watched);
        StoreDay(At(10, 23, 0), watched);
        RelaunchOnShop(At(10, 23, 59, 50));
        EXPECT_EQ(FreeCoins()->IsCooldown(), watched == 5);
        if (watched == 5) {
            EXPECT_EQ(Timer(), Countdown(At(11, 0) - engine::Clock::Now()));
        }
        Frames(FramesFor(10));  // past 00:00:00
        EXPECT_FALSE(FreeCoins()->IsCooldown());
        EXPECT_EQ(FreeCoins()->CurrentAdsWatched(), 0);
        EXPECT_EQ(Timer(), FreeCoinButton::FreeText);
        EXPECT_TRUE(Find(kFreeCoins)->GetComponent<engine::Button>()->IsInteractable());
        EXPECT_EQ(StoredCount(), 0);
    }
}

TEST_F(Shop, AClockSetBackGivesNoExtraVideosAndNoLockOut) {
    StoreDay(At(10, 19), 5);
    RelaunchOnShop(At(10, 20));
    ASSERT_TRUE(FreeCoins()->IsCooldown());
    // Two days back: the day's videos are still used up...
    engine::Clock::Set(At(8, 10));
    Frames(1);
    EXPECT_TRUE(FreeCoins()->IsCooldown());
    EXPECT_EQ(FreeCoins()->CurrentAdsWatched(), 5);
    // ...but only until the midnight of the day the clock now shows, not the one stored.
    EXPECT_EQ(Timer(), Countdown(At(9, 0) - engine::Clock::Now()));
    engine::Clock::Set(At(8, 23, 59, 58));
    Frames(FramesFor(3));
    EXPECT_FALSE(FreeCoins()->IsCooldown());
    EXPECT_EQ(FreeCoins()->CurrentAdsWatched(), 0);
    // The same holds across a relaunch made while the clock is back.
    StoreDay(At(10, 19), 5);
    RelaunchOnShop(At(8, 10));
    EXPECT_TRUE(FreeCoins()->IsCooldown());
    engine::Clock::Set(At(9, 0, 0, 1));
    Frames(1);
    EXPECT_FALSE(FreeCoins()->IsCooldown());
}

}  // namespace
}  // namespace game::testing

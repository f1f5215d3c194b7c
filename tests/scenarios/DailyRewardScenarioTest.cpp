// The daily reward in the real main scene: the main page's badge while day 1 waits, the page
// with its cards and countdown, a claim that is in the store at once while the page's counter
// waits for the icon, the badge gone in the claim's frame, midnight bringing the next day, a
// double tap, a kill mid-flight, and the chest of the last day in the claim's one save.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/DailyRewardItemUI.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/services/RtlTextHelper.h"
#include "game/shell/PageManager.h"
#include "game/ui/CountdownLabel.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

// Plays the daily reward through real clicks, with the clock pinned to a known morning so that day
// changes and the countdown can be predicted. A claim changes two things at different times: the
// stored balance at once, and the amount CurrencyManager reports as shown once the icon has
// landed. The tests read both, together with the saved keys, the cards and the main page's badge.
// Time moves by setting the clock or running frames, and a relaunch stands for the player closing
// and reopening the game.
constexpr const char* kPage = "Main/Pages/DailyReward";
constexpr const char* kBadge = "Main/Pages/Main/Buttons/Shop/Badge";
constexpr const char* kCoinCounter = "Main/Pages/DailyReward/Bar/Currencies/Coin/Value";
// The first day of the track gives 50 coins.
constexpr int kDay1Coins = 50;

// Day(1, "Claim") gives Main/Pages/DailyReward/Days/Day1/Claim; without a part the path is the
// card itself.
std::string Day(int d, const std::string& part = "") {
    return std::string(kPage) + "/Days/Day" + std::to_string(d) + (part.empty() ? "" : "/" + part);
}

class DailyRewardScene : public GamePageScene {
protected:
    void SetUp() override {
        // Set before the base fixture builds the scene, so that anything reading the time during
        // start-up already sees this morning.
        engine::Clock::Set(*engine::StoredMoment::FromText("2027-01-10T10:00:00"));
        GamePageScene::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be checked
        // here before relaunching a scene that may not exist.
        if (HasFatalFailure()) return;
        Relaunch(false);
    }
    void TearDown() override {
        GamePageScene::TearDown();
        // The clock is shared by the whole process; left pinned, it would carry over into the next
        // test.
        engine::Clock::UseSystem();
    }
    void OpenPage() {
        // What the shop's daily button does.
        PageManager::Instance->Show(PageType::DailyReward, false);
        Frames(kSlideFrames);
    }
    DailyRewardManager* Daily() { return DailyRewardManager::Instance.Get(); }
    int Coins() { return CurrencyManager::Instance->Get(CurrencyType::Coin); }
    // A missing label gives a marker instead of empty text, because the tests expect the timer to
    // be empty at times and a missing timer must not pass for that.
    std::string Text(const std::string& path) {
        engine::GameObject* obj = Find(path);
        auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    bool Interactable(const std::string& path) {
        engine::GameObject* obj = Find(path);
        return obj && obj->GetComponent<engine::Button>()->IsInteractableInHierarchy();
    }
    // A path that finds nothing counts as inactive, and so does an object whose own flag is on
    // under an inactive parent.
    bool Active(const std::string& path) {
        engine::GameObject* obj = engine::World::FindByPath(path);
        return obj && obj->IsActiveInHierarchy();
    }
    bool Greyed(int d) {
        return Find(Day(d))->GetComponent<engine::Image>()->GetMaterial() == engine::Image::Material::Grey;
    }
    // Two presses and releases that reach the loop in the same frame.
    void DoubleTap(const std::string& path) {
        engine::EventSystem::UpdateLayout();
        engine::Vector2 corners[4];
        engine::RectTransform::Of(Find(path))->GetWorldCorners(corners);
        // Pointer events are queued in screen coordinates, so the centre, halfway between the
        // opposite corners, is converted from canvas units first.
        const engine::Vector2 screen = engine::Canvas::CanvasToScreen(
            {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        for (int i = 0; i < 2; ++i) {
            engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, screen});
            engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, screen});
        }
        // Runs only after all four events are queued; a frame between the taps would let the first
        // claim finish before the second tap arrives.
        Frames(1);
    }
};

TEST_F(DailyRewardScene, ClaimingDayOneCreditsAtOnceTheCounterCatchesUpAndTheBadgeGoes) {
    EXPECT_TRUE(Active(kBadge)) << "a new player has day 1 waiting";
    OpenPage();
    EXPECT_TRUE(Interactable(Day(1, "Claim")));
    for (int d = 2; d <= 7; ++d) EXPECT_FALSE(Interactable(Day(d, "Claim"))) << "day " << d;
    EXPECT_EQ(Text(Day(1, "Title")), "روز ۱");
    EXPECT_EQ(Text(std::string(kPage) + "/Timer"), "") << "nothing to count while a claim waits";
    EXPECT_FALSE(Active(std::string(kPage) + "/TimerCaption"));

    const int before = Coins();
    const std::string counterBefore = Text(kCoinCounter);
    Click(Day(1, "Claim"));
    EXPECT_EQ(Coins(), before + kDay1Coins) << "credited at the claim";
    // With 100 coins before the claim, the store now holds 150 while the shown amount is still
    // 100.
    EXPECT_EQ(CurrencyManager::Instance->Shown(CurrencyType::Coin), before);
    EXPECT_EQ(Text(kCoinCounter), counterBefore) << "the counter waits for the icon";
    // Reads the badge's own flag, since Active would also be false merely because a parent is
    // hidden.
    EXPECT_FALSE(Find(kBadge)->IsActiveSelf()) << "hidden in the claim's frame";
    EXPECT_EQ((**prefs).GetInt(DailyRewardManager::DAY_KEY), 2);

    // Long enough for the icon to land, after which the shown amount has caught up with the store.
    Frames(90);
    EXPECT_EQ(CurrencyManager::Instance->Shown(CurrencyType::Coin), before + kDay1Coins);
    EXPECT_NE(Text(kCoinCounter).find(std::to_string(before + kDay1Coins)), std::string::npos)
        << Text(kCoinCounter);
    EXPECT_TRUE(Greyed(1));
    EXPECT_FALSE(Greyed(2));
    EXPECT_EQ(Text(Day(1, "Claim/Label")), DailyRewardItemUI::ClaimedText);
    EXPECT_FALSE(Interactable(Day(1, "Claim")));
    EXPECT_FALSE(Interactable(Day(2, "Claim")));
    // Fourteen hours to midnight, less the few seconds since the launch, digits in order.
    const std::string left = CountdownLabel::Hms(Daily()->GetRemainingTime());
    // The seconds are left out of the comparison because they depend on how many frames have run
    // since the launch.
    EXPECT_EQ(left.substr(0, 6), "13:59:");
    EXPECT_EQ(Text(std::string(kPage) + "/Timer"), RtlTextHelper::Ltr(left));
    EXPECT_TRUE(Active(std::string(kPage) + "/TimerCaption"));

    // Midnight: the timer empties and day 2 comes alive without leaving the page.
    engine::Clock::Set(*engine::StoredMoment::FromText("2027-01-10T23:59:59"));
    // Enough frames to carry the clock across the one second left before midnight.
    Frames(70);
    EXPECT_EQ(Text(std::string(kPage) + "/Timer"), "");
    EXPECT_TRUE(Interactable(Day(2, "Claim")));
    EXPECT_TRUE(Greyed(1));
    PageManager::Instance->Back();
    Frames(kSlideFrames);
    EXPECT_TRUE(Active(kBadge));
}

TEST_F(DailyRewardScene, ADoubleTapClaimsOnce) {
    OpenPage();
    const int before = Coins();
    int claims = 0;
    // Counts the event as well as the coins, so a second claim that paid nothing would still be
    // noticed.
    engine::Subscription counted = Daily()->OnRewardClaimed.Subscribe([&] { ++claims; });
    DoubleTap(Day(1, "Claim"));
    // A third tap, this time after the claim has been handled, tests the button's later state and
    // not just the shared frame.
    Click(Day(1, "Claim"));
    Frames(90);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(Coins(), before + kDay1Coins);
    EXPECT_EQ(CurrencyManager::Instance->Shown(CurrencyType::Coin), before + kDay1Coins);
    EXPECT_EQ(Daily()->CurrentDay(), 2);
}

TEST_F(DailyRewardScene, AKillWhileTheIconFliesLosesNothingAndPaysNothingTwice) {
    OpenPage();
    const int before = Coins();
    Click(Day(1, "Claim"));
    Frames(10);
    Relaunch(false);
    EXPECT_EQ(Coins(), before + kDay1Coins);
    // After the relaunch no icon is in flight, so nothing may still be held back from the shown
    // amount.
    EXPECT_EQ(CurrencyManager::Instance->Shown(CurrencyType::Coin), before + kDay1Coins);
    EXPECT_EQ(Daily()->CurrentDay(), 2);
    EXPECT_FALSE(Daily()->CanClaim());
    EXPECT_FALSE(Active(kBadge));
}

TEST_F(DailyRewardScene, TheLastDayGrantsItsChestInTheClaimsOneSaveAndTheTrackStartsOver) {
    (**prefs).SetInt(DailyRewardManager::DAY_KEY, 7);
    (**prefs).SetString(DailyRewardManager::DATE_KEY, "2027-01-09T21:00:00");
    (**prefs).Save();
    // The manager has to start again to pick up the values just saved. The stored claim is from
    // 21:00 the evening before, only 13 hours earlier, so day 7 being open shows that the calendar
    // date decides, not a full 24 hours.
    Relaunch(false);
    OpenPage();
    for (int d = 1; d <= 6; ++d) EXPECT_TRUE(Greyed(d)) << "day " << d;
    ASSERT_TRUE(Interactable(Day(7, "Claim")));
    const int before = Coins();
    // Taken after the relaunch and the opening of the page, so their own saves do not count
    // towards the claim.
    const long long commits = (**prefs).CommitCount();
    Click(Day(7, "Claim"));
    EXPECT_EQ((**prefs).CommitCount(), commits + 1) << "the chest and the claim are one save";
    EXPECT_NE(ChestPopupController::Instance->State(), PopupState::Hidden);
    EXPECT_GT(Coins(), before) << "the chest's coins are in the store at once";
    // The day after 7 is 1, and it is already stored at the claim, not on the next morning.
    EXPECT_EQ((**prefs).GetInt(DailyRewardManager::DAY_KEY), 1);
    Frames(kSlideFrames);
    for (int d = 1; d <= 7; ++d) EXPECT_FALSE(Greyed(d)) << "a new round of the track: day " << d;
    EXPECT_FALSE(Interactable(Day(1, "Claim"))) << "until tomorrow";
}

}  // namespace
}  // namespace game::testing

// Every popup of the real main scene, opened and closed the ways a player does: the close button
// and the back key end alike; a popup's buttons are taken once; the back key goes to what is on
// top (a video, a mandatory prompt, the score show); a retry left for the shop comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/Input.h"
#include "game/economy/ConfigManager.h"
#include "game/round/PopupController.h"
#include "game/round/RetryPopupUI.h"
#include "game/round/RoundShellHooks.h"
#include "game/services/PopupRegistry.h"
#include "game/shell/PageManager.h"
#include "game/shell/TutorialManager.h"
#include "game/shell/UpdatePopup.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

using Sdk = engine::RewardedVideoSdk;

constexpr int kFramesPerSecond = 60;
// Adding 0.5 before the cast rounds to the nearest frame, so a product that lands a hair under a
// whole number loses nothing: 0.4 s gives 24 frames, 0.5 s gives 30.
int FramesFor(float seconds) {
    return static_cast<int>(seconds * kFramesPerSecond + 0.5f);
}

class PopupScene : public GamePageScene {
protected:
    // The video SDK keeps its state in statics, which a new scene doesn't clear. It is reset after
    // the base has taken the scene down, so a fill mode or a loaded video doesn't reach the next
    // test.
    void TearDown() override {
        GamePageScene::TearDown();
        Sdk::Reset();
    }
    // The press is only queued, so one frame is run to let the scene take it. Tests that wait for
    // a popup to finish closing run more frames themselves.
    void BackKey() {
        engine::Input::QueueBack();
        Frames(1);
    }
    PageManager* Pages() { return PageManager::Instance.Get(); }
    std::string Background() {
        // Compares sprite pointers, not pixels: the background must be showing one of the page
        // manager's own two images. The object and its Image must exist, as neither lookup is
        // checked.
        const engine::Sprite* s = Find("Main/Background")->GetComponent<engine::Image>()->GetSprite();
        return s == Pages()->bluredImage ? "blurred" : s == Pages()->rawImage ? "plain" : "other";
    }
    // Effects played since the log was last cleared, in order.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        // Filtered by output, so a music clip started in the meantime doesn't count as a popup
        // sound.
        for (const auto& s : engine::Audio::PlayedLog())
            if (s.output == engine::AudioOutput::Effects) out.push_back(s.clip);
        return out;
    }
    // A missing object and a hidden one both give false. OpenAndClose therefore expects true on
    // the same path before it closes the popup, which shows that the path is right.
    bool Active(const std::string& path) {
        engine::GameObject* obj = Find(path);
        return obj && obj->IsActiveInHierarchy();
    }
    RetryPopupUI* Retry() { return engine::World::FindObjectOfType<RetryPopupUI>(); }
    int Coins() { return CurrencyManager::Instance->Get(CurrencyType::Coin); }
    void ClickRetry(const char* button) { Click(std::string(kGame) + "/RetryPopup/Panel/" + button); }

public:
    // Ways to a popup, each from a fresh launch.
    void OpenFromMainPage(const char* button) {
        Relaunch(false);
        Click(std::string(kMainPage) + "/Buttons/" + button);
    }
    void OpenFromGamePage(const char* button) {
        Relaunch(true);
        Click(std::string(kGame) + "/" + button);
    }
    void OpenOptionalUpdate() {
        Relaunch(false);
        UpdatePopup::Instance->Show(false);
    }
    // A first launch: no tutorial flag, straight to the main page.
    void FirstLaunch() {
        (*prefs)->DeleteKey(TutorialManager::TUTORIAL_SHOWN_KEY);
        (*prefs)->Save();
        // The deleted flag is saved before this, so the new launch finds none in the store and
        // opens the tutorial.
        Relaunch(false);
    }
};

// What a popup leaves behind once closed.
struct AfterClose {
    std::string background;
    std::vector<std::string> sounds;
    std::vector<std::string> openPopups;
    bool rootActive = true;
    // The tuple holds references to this object's members, so it must not outlive the object. A
    // field added to the struct has to be added here too, or the comparison will ignore it.
    auto Tie() const { return std::tie(background, sounds, openPopups, rootActive); }
    bool operator==(const AfterClose& o) const { return Tie() == o.Tie(); }
};

struct PopupCase {
    const char* name;
    // Launches to where the popup is opened from, then opens it.
    std::function<void(PopupScene&)> open;
    const char* root;
    const char* closeButton;
};

class EveryPopup : public PopupScene {
protected:
    // Both ways of closing go through the same steps, so the two results differ only by what the
    // closing itself did. The 30 frames, half a second, let the popup settle after opening and
    // again after closing.
    AfterClose OpenAndClose(const PopupCase& c, bool byBackKey) {
        c.open(*this);
        Frames(30);
        EXPECT_TRUE(Active(c.root)) << "opened";
        EXPECT_FALSE(PopupRegistry::Paths().empty());
        // Cleared after the opening has settled, so the log holds just the sounds of the close and
        // not the click that opened the popup.
        engine::Audio::ClearPlayedLog();
        if (byBackKey)
            BackKey();
        else
            Click(c.closeButton);
        Frames(30);
        return {Background(), Sounds(), PopupRegistry::Paths(), Active(c.root)};
    }
};

TEST_F(EveryPopup, TheCloseButtonAndTheBackKeyEndAlike) {
    const PopupCase cases[] = {
        {"stats on the main page", [](PopupScene& s) { s.OpenFromMainPage("Stats"); }, "Main/Popups/Stats",
         "Main/Popups/Stats/Panel/CloseButton"},
        {"stats on the game page", [](PopupScene& s) { s.OpenFromGamePage("StatsButton"); },
         "Main/Popups/Stats", "Main/Popups/Stats/Panel/CloseButton"},
        {"settings on the main page", [](PopupScene& s) { s.OpenFromMainPage("Settings"); },
         "Main/Popups/Settings", "Main/Popups/Settings/Panel/CloseButton"},
        {"settings on the game page", [](PopupScene& s) { s.OpenFromGamePage("SettingsButton"); },
         "Main/Popups/Settings", "Main/Popups/Settings/Panel/CloseButton"},
        {"an optional update prompt", [](PopupScene& s) { s.OpenOptionalUpdate(); },
         "Main/Popups/Update/Popup", "Main/Popups/Update/Popup/Panel/Close"},
        {"the first-run tutorial", [](PopupScene& s) { s.FirstLaunch(); }, "Main/Popups/Tutorial",
         "Main/Popups/Tutorial/Panel/CloseButton"},
    };
    // Each case is opened twice, and its open function relaunches the scene, so the back key's run
    // doesn't start from what the button's run left behind.
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AfterClose byButton = OpenAndClose(c, false);
        // What the page had before the popup: the main page plain, the game page blurred.
        const std::string pageBackground =
            PageManager::Instance->GetCurrentPage() == PageType::Main ? "plain" : "blurred";
        const AfterClose byBack = OpenAndClose(c, true);
        EXPECT_EQ(byButton.background, pageBackground);
        // The whole list is compared, so a button sound played on top of the popup's own close
        // sound would give two entries and fail.
        EXPECT_EQ(byButton.sounds, std::vector<std::string>{"click"}) << "the close sound, once";
        EXPECT_TRUE(byButton.openPopups.empty());
        EXPECT_FALSE(byButton.rootActive);
        // Compared as a bool with a hand-written message, because the struct has no printer that
        // would make a failed EXPECT_EQ readable.
        EXPECT_TRUE(byBack == byButton) << "back: " << byBack.background << ", " << byBack.sounds.size()
                                        << " sounds, " << byBack.openPopups.size() << " open";
        // The back key's run came last and its FirstLaunch deleted the flag again, so a 1 here was
        // written by that run and not left over from the button's.
        if (std::string(c.name) == "the first-run tutorial") {
            EXPECT_EQ((*prefs)->GetInt(TutorialManager::TUTORIAL_SHOWN_KEY, 0), 1) << "closed by the key too";
        }
    }
}

TEST_F(EveryPopup, AnOpenPopupBlursThePlainMainPageAndTheGamePageStaysBlurred) {
    OpenFromMainPage("Stats");
    EXPECT_EQ(Background(), "blurred");
    OpenFromGamePage("SettingsButton");
    EXPECT_EQ(Background(), "blurred");
}

// The retry offer and the round-end popup must be answered: the key changes nothing.
TEST_F(PopupScene, TheBackKeyStopsAtThePopupsThatMustBeAnswered) {
    SetCoins(0);
    OutOfGuesses();
    // The offer opens 0.4 s after the last row is filled.
    Frames(FramesFor(0.4f));
    ASSERT_TRUE(Retry()->IsShowing());
    BackKey();
    Frames(30);
    ASSERT_EQ(Pages()->GetCurrentPage(), PageType::Game);
    EXPECT_TRUE(Retry()->IsShowing());
    // Turning the offer down leads to the round-end popup, the second one that has to hold against
    // the key.
    ClickRetry("NoThanks");
    Frames(FramesFor(0.5f));
    ASSERT_TRUE(PopupController::Instance->IsShowing());
    BackKey();
    Frames(30);
    EXPECT_TRUE(PopupController::Instance->IsShowing());
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Game);
}

TEST_F(PopupScene, TheBackKeyDuringTheScoreShowKeepsTheWinPopupComing) {
    Guess(Answer());
    ASSERT_EQ(won, 1);
    // A first-row win shows its score for 3.5 s, so the key lands in the middle of the show. The 4
    // s that follow reach well past the moment the popup is due.
    Frames(FramesFor(0.5f));
    BackKey();
    Frames(FramesFor(4));
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Game);
    EXPECT_TRUE(PopupController::Instance->IsShowing()) << "the win popup was skipped";
}

TEST_F(PopupScene, TheBackKeyOverAVideoClosesTheVideoAndLeavesTheOfferOpen) {
    // The fixture has already launched the scene once. World and SDK are both cleared and the mode
    // is set before the relaunch, so the new launch meets a network that has videos to give.
    engine::World::Reset();
    Sdk::Reset();
    Sdk::SetMode(Sdk::Mode::Fill);
    Relaunch();
    OutOfGuesses();
    // Covers both waits: the network's delay in filling a request and the 0.4 s before the offer
    // opens.
    Frames(FramesFor(Sdk::FillDelay + 0.5f));
    ClickRetry("RetryAd");
    ASSERT_TRUE(Sdk::IsShowing());
    Frames(FramesFor(1));
    BackKey();
    Frames(2);
    EXPECT_FALSE(Sdk::IsShowing()) << "an early close";
    EXPECT_TRUE(Retry()->IsShowing());
    EXPECT_TRUE(game->IsGameOver()) << "no reward for a video cut short";
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Game);
}

// A second tap while the popup shrinks used to revive and charge again.
TEST_F(PopupScene, APaidButtonTakesOnlyItsFirstTap) {
    for (int later : {1, 2, 5, 10}) {
        SCOPED_TRACE(later);
        Relaunch();
        SetCoins(200);
        int revives = 0;
        // Declared after the counter it captures by reference, so it is destroyed first. It is
        // subscribed after the relaunch, to the game of this pass.
        engine::Subscription counting = game->OnRevived.Subscribe([&] { ++revives; });
        OutOfGuesses();
        Frames(FramesFor(0.4f));
        ClickRetry("RetryCoins");
        // With 1 no frame is run here between the two taps; with 10 there are nine, which puts the
        // second tap further into the popup's closing.
        Frames(later - 1);
        ClickRetry("RetryCoins");
        Frames(30);
        EXPECT_EQ(revives, 1);
        // One retry costs 60, so 200 becomes 140. A second charge would leave 80.
        EXPECT_EQ(Coins(), 140);
        outOfGuesses = 0;
    }
}

TEST_F(PopupScene, TheNextButtonStartsOneRoundHoweverOftenItIsTapped) {
    Guess(Answer());
    Frames(FramesFor(4));
    ASSERT_TRUE(PopupController::Instance->IsShowing());
    int started = 0;
    // Subscribed once the win popup is up, so the round that was just won isn't counted and the
    // expected number is exactly one.
    engine::Subscription counting = round->OnRoundStarted.Subscribe([&] { ++started; });
    const std::string next = std::string(kGame) + "/RoundEndPopup/Panel/Next";
    Click(next);
    // Three frames are a twentieth of a second, so the second tap follows while the first one is
    // still being carried out.
    Frames(3);
    Click(next);
    Frames(30);
    EXPECT_EQ(started, 1);
}

TEST_F(PopupScene, ShortOfCoinsToTheShopAndBackBringsTheOfferBackUntilItIsAnswered) {
    SetCoins(0);
    OutOfGuesses();
    Frames(FramesFor(0.4f));
    ClickRetry("RetryCoins");
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Shop);
    Frames(kSlideFrames);
    // Cleared while the shop is open, so the count of "lose" below covers the return to the page
    // and not the first opening of the offer.
    engine::Audio::ClearPlayedLog();
    Click("Main/Pages/Shop/BackButton");
    Frames(kSlideFrames);
    ASSERT_EQ(Pages()->GetCurrentPage(), PageType::Game);
    EXPECT_TRUE(Retry()->IsShowing()) << "the board would take nothing";
    EXPECT_EQ(Played("lose"), 0) << "a reminder, not a second loss";
    EXPECT_EQ(outOfGuesses, 1);
    // Exactly the price, so the retry succeeds and leaves 0.
    SetCoins(60);
    ClickRetry("RetryCoins");
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(Coins(), 0);
    // Answered: leaving and coming back brings nothing.
    Frames(30);
    Click(std::string(kGame) + "/ShopButton");
    Frames(kSlideFrames);
    Click("Main/Pages/Shop/BackButton");
    Frames(kSlideFrames);
    EXPECT_FALSE(Retry()->IsShowing());
}

TEST_F(PopupScene, AcceptedLossNeverBringsTheOfferBack) {
    SetCoins(0);
    OutOfGuesses();
    Frames(FramesFor(0.4f));
    ClickRetry("NoThanks");
    Frames(FramesFor(0.5f));
    // Next ends the accepted loss and starts a new round, so the trip to the shop below finds no
    // open question to come back to.
    Click(std::string(kGame) + "/RoundEndPopup/Panel/Next");
    Frames(30);
    Click(std::string(kGame) + "/ShopButton");
    Frames(kSlideFrames);
    Click("Main/Pages/Shop/BackButton");
    Frames(kSlideFrames);
    EXPECT_FALSE(Retry()->IsShowing());
    EXPECT_FALSE(game->IsGameOver());
}

// A new player with a mandatory update waiting: the prompt is drawn over the tutorial, takes
// the presses and holds the back key.
TEST_F(PopupScene, AMandatoryUpdateStaysAboveTheFirstRunTutorial) {
    (*prefs)->SetString(ConfigManager::CACHED_CONFIG_KEY, R"({"version":0,"latestAppVersion":"999.0.0"})");
    (*prefs)->Save();
    FirstLaunch();
    Frames(kSlideFrames);
    ASSERT_TRUE(UpdatePopup::Instance->IsShowing());
    ASSERT_TRUE(UpdatePopup::Instance->IsMandatory());
    ASSERT_TRUE(Active("Main/Popups/Tutorial"));
    // Siblings are drawn in order, so the higher index ends up on top. The registry's last path is
    // checked as well, since the drawing order alone doesn't say which popup is to get the back
    // key.
    EXPECT_GT(Find("Main/Popups/Update")->GetSiblingIndex(), Find("Main/Popups/Tutorial")->GetSiblingIndex())
        << "drawn on top";
    EXPECT_EQ(PopupRegistry::Paths().back(), "Main/Popups/Update/Popup");
    // The button is pressed and then the key, with the tutorial's flag read at the end: either one
    // reaching the tutorial would close it and store a 1.
    Click("Main/Popups/Tutorial/Panel/CloseButton");
    BackKey();
    Frames(30);
    EXPECT_TRUE(Active("Main/Popups/Tutorial")) << "the tutorial under the prompt takes nothing";
    EXPECT_TRUE(UpdatePopup::Instance->IsShowing());
    EXPECT_EQ((*prefs)->GetInt(TutorialManager::TUTORIAL_SHOWN_KEY, 0), 0);
}

}  // namespace
}  // namespace game::testing

// The pages of the real main scene, played through their buttons: how to play and back, the
// shop from the game page and from a retry short of coins, the back key, the screen kept on.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/services/PopupRegistry.h"
#include "game/shell/PageManager.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

constexpr int kSlideFrames = 25;  // 0.35 s and a little more

class PagesScene : public testing::GamePageScene {
protected:
    PageManager* Pages() { return PageManager::Instance.Get(); }
    bool On(const std::string& path) {
        engine::GameObject* obj = engine::World::FindByPath(path);
        return obj && obj->IsActiveInHierarchy();
    }
    void Slide() { testing::Frames(kSlideFrames); }
    void Back() {
        engine::Input::QueueBack();
        testing::Frames(1);
    }
};

TEST_F(PagesScene, TheGameOpensOnARoundWithEveryOtherPageHidden) {
    ASSERT_TRUE(Pages());
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Game);
    EXPECT_TRUE(On(kGame));
    for (const char* page :
         {"Main/Pages/Main", "Main/Pages/Shop", "Main/Pages/DailyReward", "Main/Pages/LearnPage"}) {
        SCOPED_TRACE(page);
        EXPECT_NE(engine::World::FindByPath(page), nullptr);
        EXPECT_FALSE(On(page));
    }
    EXPECT_FALSE(engine::Platform::ScreenSleepAllowed()) << "a round keeps the screen on";
}

TEST_F(PagesScene, HowToPlayAndBackKeepsTheRoundAsItWas) {
    TypeOnScreen(Answer().substr(0, 2));
    const std::string typed = TileText(0, 1);
    const int clicks = Played("click");
    Click(std::string(kGame) + "/LearnButton");
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::LearnPage);
    Slide();
    EXPECT_TRUE(On("Main/Pages/LearnPage/Card/Example0"));
    EXPECT_FALSE(On(kGame));
    EXPECT_TRUE(engine::Platform::ScreenSleepAllowed()) << "away from the round the system decides";

    Click("Main/Pages/LearnPage/BackButton");
    Slide();
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Game);
    EXPECT_FALSE(On("Main/Pages/LearnPage"));
    EXPECT_EQ(Played("click") - clicks, 2) << "each button clicks once";
    EXPECT_EQ(TileText(0, 1), typed);
    EXPECT_FALSE(engine::Platform::ScreenSleepAllowed());
    // The keys still type: the round never noticed it was away.
    TypeOnScreen(Answer().substr(2, 1));
    EXPECT_EQ(game->currentCol, 3);
}

TEST_F(PagesScene, TheShopButtonAndARetryShortOfCoinsOpenTheShop) {
    Click(std::string(kGame) + "/ShopButton");
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Shop);
    Slide();
    Click("Main/Pages/Shop/BackButton");
    Slide();
    ASSERT_EQ(Pages()->GetCurrentPage(), PageType::Game);

    SetCoins(0);
    OutOfGuesses();
    testing::Frames(30);
    Click(std::string(kGame) + "/RetryPopup/Panel/RetryCoins");
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Shop);
    // The main page, where the game opened, lies under the game page.
    EXPECT_EQ(Pages()->BackStack(), (std::vector<PageType>{PageType::Main, PageType::Game}));
}

TEST_F(PagesScene, TheBackKeyClosesAPopupFirstThenStepsThePagesBack) {
    Click(std::string(kGame) + "/LearnButton");
    Slide();
    Back();
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Game);
    Slide();
    Back();  // to the main page, the first one
    Slide();
    Back();  // nothing behind the first page
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Main);
    EXPECT_TRUE(On(kMainPage));
    PressStart();

    // With a popup open the key only closes it.
    Click(std::string(kGame) + "/ShopButton");
    Slide();
    Click("Main/Pages/Shop/BackButton");
    Slide();
    Click(std::string(kGame) + "/StatsButton");
    testing::Frames(30);
    ASSERT_FALSE(PopupRegistry::Open().empty());
    const auto stack = Pages()->BackStack();
    Back();
    testing::Frames(30);
    EXPECT_TRUE(PopupRegistry::Open().empty());
    EXPECT_EQ(Pages()->GetCurrentPage(), PageType::Game);
    EXPECT_EQ(Pages()->BackStack(), stack);
}

TEST_F(PagesScene, TheStatisticsPopupBlursTheBackgroundWhileItIsOpen) {
    auto background = [] {
        return engine::World::FindByPath("Main/Background")->GetComponent<engine::Image>();
    };
    // The main page is the one shown on the plain background; its statistics button opens the popup.
    Relaunch(false);
    testing::Frames(1);
    const engine::Sprite* plain = background()->GetSprite();
    ASSERT_EQ(plain, Pages()->rawImage);
    ASSERT_NE(Pages()->bluredImage, plain) << "a blurred copy was made";
    Click(std::string(kMainPage) + "/Buttons/Stats");
    EXPECT_EQ(background()->GetSprite(), Pages()->bluredImage);
    testing::Frames(30);
    Click("Main/Popups/Stats/Panel/CloseButton");
    EXPECT_EQ(background()->GetSprite(), plain);
}

}  // namespace
}  // namespace game

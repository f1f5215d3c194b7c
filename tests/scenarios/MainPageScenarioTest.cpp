// The main page in the real scene: the game opens on it, its start button shows the game page
// and then starts the round, its level label follows the statistics, its statistics and rate
// buttons; and the update prompt a version check asks for while the loading scene runs.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "engine/net/LoopbackServer.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyPage.h"
#include "game/round/PopupController.h"
#include "game/services/PopupRegistry.h"
#include "game/services/RtlTextHelper.h"
#include "game/shell/LuckySpinUI.h"
#include "game/shell/MainPageUI.h"
#include "game/shell/PageManager.h"
#include "game/shell/StoreLinks.h"
#include "game/shell/UpdatePopup.h"
#include "game/ui/Theme.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

constexpr const char* kUpdate = "Main/Popups/Update/Popup";
constexpr const char* kClose = "Main/Popups/Update/Popup/Panel/Close";

class MainPageScenario : public GamePageScene {
protected:
    void TearDown() override {
        openerHooks.clear();
        ConfigManager::SetServerUrl("");
        GamePageScene::TearDown();
    }
    // A relaunch that stays on the main page, with no sound played yet.
    void FreshMainPage() {
        Relaunch(false);
        engine::Audio::ClearPlayedLog();
    }
    // Where an object is on the canvas (in a popup: once it has grown in).
    static engine::Rect CanvasRect(const std::string& path) {
        engine::EventSystem::UpdateLayout();
        engine::Vector2 c[4];
        engine::RectTransform::Of(engine::World::FindByPath(path))->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    PageType Current() { return PageManager::Instance->GetCurrentPage(); }
    std::string LevelText() {
        return Find(std::string(kMainPage) + "/Level/Value")->GetComponent<engine::Text>()->GetText();
    }
    bool Active(const std::string& path) {
        engine::GameObject* obj = Find(path);
        return obj && obj->IsActiveInHierarchy();
    }
    void BackKey() {
        engine::Input::QueueBack();
        Frames(1);
    }
    // The next launch finds a cached record that names `latestAppVersion`; its own version 0 is
    // never used for the economy, but its version check still runs during the loading scene.
    void RelaunchWithLatestVersion(const std::string& latest) {
        (*prefs)->SetString(ConfigManager::CACHED_CONFIG_KEY,
                            R"({"version":0,"latestAppVersion":")" + latest + R"("})");
        (*prefs)->Save();
        FreshMainPage();
        Frames(kSlideFrames);
    }
    void RecordStore(bool intentSucceeds) {
        openerHooks.clear();
        openerHooks.push_back(UpdatePopup::intentOpener.Bind(
            [this, intentSucceeds](const std::string& url, const std::string& package) {
                intents.push_back(url + " " + package);
                return intentSucceeds;
            }));
        openerHooks.push_back(UpdatePopup::browserOpener.Bind([this](const std::string& url) {
            browsed.push_back(url);
            return true;
        }));
    }

    std::vector<std::string> intents, browsed;
    std::vector<engine::Subscription> openerHooks;
};

TEST_F(MainPageScenario, TheGameOpensOnTheMainPageWithNoRoundRunning) {
    FreshMainPage();
    EXPECT_EQ(Current(), PageType::Main);
    EXPECT_TRUE(Active(kMainPage));
    EXPECT_FALSE(Active(kGame));
    EXPECT_TRUE(Answer().empty()) << "a round started before the start button";
    Frames(60);
    EXPECT_TRUE(Answer().empty());
    // A new player is level 0, the digit framed so it keeps its order in the Persian label.
    EXPECT_EQ(LevelText(), RtlTextHelper::Ltr("0"));
    // A new player's first daily reward is waiting.
    EXPECT_TRUE(Active(std::string(kMainPage) + "/Buttons/Shop/Badge"));
}

TEST_F(MainPageScenario, StartShowsTheGamePageBeforeTheRoundBeginsAndBackReturns) {
    FreshMainPage();
    std::optional<PageType> pageAtRoundStart;
    round->OnRoundStarted.Add([&] { pageAtRoundStart = Current(); });
    int roundsStarted = 0;
    round->OnRoundStarted.Add([&] { ++roundsStarted; });
    Click(kStart);
    EXPECT_EQ(Current(), PageType::Game);
    Click(kStart);  // again, while the page slides away: nothing more
    ASSERT_TRUE(pageAtRoundStart.has_value()) << "the start button started no round";
    EXPECT_EQ(*pageAtRoundStart, PageType::Game);
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(roundsStarted, 1);
    EXPECT_EQ(PageManager::Instance->BackStack(), std::vector<PageType>{PageType::Main});
    EXPECT_FALSE(Answer().empty());
    Frames(kSlideFrames);
    EXPECT_TRUE(Active(kGame));
    EXPECT_FALSE(Active(kMainPage));
    // The round plays on the page it was started on.
    Guess(Answer());
    EXPECT_EQ(won, 1);

    // The score show and the win popup it leads to hold the back key.
    BackKey();
    Frames(kSlideFrames);
    EXPECT_EQ(Current(), PageType::Game);
    Frames(5 * 60);
    ASSERT_TRUE(PopupController::Instance->IsShowing()) << "the win popup was not skipped";
    BackKey();
    EXPECT_TRUE(PopupController::Instance->IsShowing());
    EXPECT_EQ(Current(), PageType::Game);
    Click(std::string(kGame) + "/RoundEndPopup/Panel/Next");
    Frames(kSlideFrames);

    BackKey();
    Frames(kSlideFrames);
    EXPECT_EQ(Current(), PageType::Main);
    EXPECT_TRUE(Active(kMainPage));
    EXPECT_FALSE(Active(kGame));
}

TEST_F(MainPageScenario, TheLevelLabelFollowsAWinWithoutLeavingThePage) {
    EXPECT_EQ(LevelText(), RtlTextHelper::Ltr("0"));
    Guess(Answer());
    ASSERT_EQ(won, 1);
    // Counted at the win, while the main page is off screen.
    EXPECT_EQ(LevelText(), RtlTextHelper::Ltr("1"));
    Relaunch(false);
    EXPECT_EQ(LevelText(), RtlTextHelper::Ltr("1"));
}

// The coins on the main page: the live balance, where coin rewards land while the page shows,
// and a tap on it opens the shop.
TEST_F(MainPageScenario, TheCoinCounterShowsTheBalanceAndOpensTheShop) {
    FreshMainPage();
    const std::string wallet = std::string(kMainPage) + "/Wallet";
    auto value = [&] {
        return Find(wallet + "/Currencies/Coin/Value")->GetComponent<engine::Text>()->GetText();
    };
    auto* currency = CurrencyManager::Instance.Get();
    EXPECT_EQ(value(), std::to_string(currency->Coins()));
    currency->Add(CurrencyType::Coin, 35);
    EXPECT_EQ(value(), std::to_string(currency->Coins()));
    EXPECT_EQ(CurrencyPage::LandingFor(CurrencyType::Coin),
              engine::RectTransform::Of(Find(wallet + "/Currencies/Coin")));
    const engine::Rect r = CanvasRect(wallet);
    EXPECT_GE(r.height, 116.f) << "a touch target";
    Click(wallet);
    EXPECT_EQ(Played("click"), 1);
    Frames(kSlideFrames);
    EXPECT_EQ(Current(), PageType::Shop);
}

TEST_F(MainPageScenario, TheStatisticsButtonOpensTheStatisticsPopup) {
    FreshMainPage();
    EXPECT_FALSE(Active("Main/Popups/Stats"));
    Click(std::string(kMainPage) + "/Buttons/Stats");
    Frames(30);
    EXPECT_TRUE(Active("Main/Popups/Stats"));
    EXPECT_EQ(PopupRegistry::Paths(), std::vector<std::string>{"Main/Popups/Stats"});
}

TEST_F(MainPageScenario, SettingsAndLuckySpinOpenTheirPopups) {
    FreshMainPage();
    Click(std::string(kMainPage) + "/Buttons/LuckySpin");
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(Current(), PageType::Main);
    EXPECT_EQ(PopupRegistry::Paths(), std::vector<std::string>{"Main/Popups/LuckySpin"});
    LuckySpinUI::Instance->CloseNow();
    Click(std::string(kMainPage) + "/Buttons/Settings");
    Frames(30);
    EXPECT_EQ(Played("click"), 2);
    EXPECT_EQ(Current(), PageType::Main);
    EXPECT_EQ(PopupRegistry::Paths(), std::vector<std::string>{"Main/Popups/Settings"});
}

// The badge follows the claim flag each frame; leaving the page and coming back restarts the pulse.
TEST_F(MainPageScenario, TheBadgePulsesWhileADailyRewardWaitsAndHidesWhenClaimed) {
    FreshMainPage();
    const std::string badgePath = std::string(kMainPage) + "/Buttons/Shop/Badge";
    auto scale = [&] { return engine::RectTransform::Of(Find(badgePath))->GetLocalScale().x; };
    bool waiting = true;
    engine::Subscription badgeHook = MainPageUI::canClaimDailyReward.Bind([&] { return waiting; });
    Frames(1);
    EXPECT_TRUE(Active(badgePath));
    Frames(30);  // a quarter of a beat in: swollen
    EXPECT_GT(scale(), 1.01f);
    waiting = false;
    Frames(1);
    EXPECT_FALSE(Active(badgePath));
    EXPECT_FLOAT_EQ(scale(), 1.f);

    waiting = true;
    Click(kStart);
    Frames(kSlideFrames);
    BackKey();
    Frames(kSlideFrames + 30);
    EXPECT_TRUE(Active(badgePath));
    EXPECT_GT(scale(), 1.01f);
}

TEST_F(MainPageScenario, RateOpensTheReviewPageInTheStoreAppOrElseItsWebPage) {
    FreshMainPage();
    const std::string id = engine::Platform::ApplicationId();
    RecordStore(true);
    Click(std::string(kMainPage) + "/Rate");
    EXPECT_EQ(intents, std::vector<std::string>{"myket://comment?id=" + id + " ir.mservices.market"});
    EXPECT_TRUE(browsed.empty());
    RecordStore(false);
    Click(std::string(kMainPage) + "/Rate");
    EXPECT_EQ(browsed, std::vector<std::string>{"https://myket.ir/app/" + id});
}

// The version check runs in the loading scene, before this prompt exists; the request waits and
// the prompt opens with the main scene.
TEST_F(MainPageScenario, AnOptionalUpdateAskedForDuringLoadingShowsWithItsCloseButton) {
    RelaunchWithLatestVersion(engine::Platform::AppVersion() + ".1");
    ASSERT_TRUE(UpdatePopup::Instance);
    EXPECT_TRUE(UpdatePopup::Instance->IsShowing());
    EXPECT_FALSE(ConfigManager::Instance->HasPendingUpdateRequest());
    EXPECT_TRUE(Active(kClose));
    EXPECT_TRUE(PageManager::Instance->BG->GetSprite() == PageManager::Instance->bluredImage);
    Click(kClose);
    Frames(30);
    EXPECT_FALSE(Active(kUpdate));
    EXPECT_EQ(Played("click"), 1);
    EXPECT_TRUE(PageManager::Instance->BG->GetSprite() == PageManager::Instance->rawImage);

    // The back key closes an optional prompt the same way.
    RelaunchWithLatestVersion(engine::Platform::AppVersion() + ".1");
    ASSERT_TRUE(Active(kUpdate));
    BackKey();
    Frames(30);
    EXPECT_FALSE(Active(kUpdate));
    EXPECT_EQ(Played("click"), 1);
    EXPECT_TRUE(PageManager::Instance->BG->GetSprite() == PageManager::Instance->rawImage);
}

TEST_F(MainPageScenario, AMandatoryUpdateHasNoWayOutButTheStore) {
    RelaunchWithLatestVersion("999.0");
    ASSERT_TRUE(Active(kUpdate));
    EXPECT_TRUE(UpdatePopup::Instance->IsMandatory());
    EXPECT_FALSE(Active(kClose));
    // The back key neither closes it nor reaches the pages below (one to go back to here).
    Click(std::string(kMainPage) + "/Buttons/Stats");  // covered: the prompt's backdrop takes it
    PageManager::Instance->Show(PageType::Shop, false);
    Frames(kSlideFrames);
    BackKey();
    BackKey();
    Frames(30);
    EXPECT_TRUE(Active(kUpdate));
    EXPECT_FALSE(Active("Main/Popups/Stats"));
    EXPECT_EQ(Current(), PageType::Shop);

    // Its button opens this app's page in the store each time and the prompt stays.
    const std::string id = engine::Platform::ApplicationId();
    RecordStore(false);
    Click(std::string(kUpdate) + "/Panel/Update");
    Click(std::string(kUpdate) + "/Panel/Update");
    const std::string intent = "myket://details?id=" + id + " ir.mservices.market";
    EXPECT_EQ(intents, (std::vector<std::string>{intent, intent}));
    EXPECT_EQ(browsed, (std::vector<std::string>(2, "https://myket.ir/app/" + id)));
    Frames(30);
    EXPECT_TRUE(Active(kUpdate));
}

// The panel is as tall as what it shows: the mandatory prompt's ends under its one button.
TEST_F(MainPageScenario, TheUpdatePromptsPanelEndsUnderItsLastButton) {
    struct Case {
        std::string latest;
        const char* last;
    };
    const Case cases[] = {{engine::Platform::AppVersion() + ".1", "Close"}, {"999.0", "Update"}};
    float heights[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].latest);
        RelaunchWithLatestVersion(cases[i].latest);
        Frames(60);
        ASSERT_TRUE(Active(kUpdate));
        const engine::Rect panel = CanvasRect(std::string(kUpdate) + "/Panel");
        const engine::Rect last = CanvasRect(std::string(kUpdate) + "/Panel/" + cases[i].last);
        // Under the last button: the card's rim and a spacing, no more (no empty band, no button
        // sitting on the rim).
        EXPECT_GE(last.y - panel.y, Theme::CardFace.bottom + Theme::SpaceM);
        EXPECT_LE(last.y - panel.y, Theme::CardFace.bottom + Theme::SpaceXL);
        for (const char* part : {"Title", "Message", "Update"}) {
            const engine::Rect r = CanvasRect(std::string(kUpdate) + "/Panel/" + part);
            EXPECT_GE(r.y, panel.y + Theme::CardFace.bottom) << part;
            EXPECT_LE(r.Max().y, panel.Max().y - Theme::CardFace.top) << part;
            EXPECT_GE(r.x, panel.x + Theme::CardFace.left) << part;
            EXPECT_LE(r.Max().x, panel.Max().x - Theme::CardFace.right) << part;
        }
        heights[i] = panel.height;
    }
    EXPECT_FLOAT_EQ(heights[0] - heights[1], Theme::CloseButton.size.y + Theme::SpaceL);
}

// A record served during the loading scene asks for the update: the same wait, through the fetch.
TEST_F(MainPageScenario, AServedRecordAskingForAnUpdateOpensThePromptOnTheMainPage) {
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    test::LoopbackServer server([](const std::string& path) -> std::optional<std::string> {
        if (path == "/game/config.json")
            return test::LoopbackServer::Answer(200, R"({"version":999,"latestAppVersion":"999.0"})");
        return test::LoopbackServer::Answer(404, "no route");
    });
    ConfigManager::SetServerUrl(server.Url("/game/config.json"));
    engine::World::Reset();
    prefs->Reopen();
    FreshWorld();
    engine::Canvas::SetScreenSize(540, 960);
    GameScenes::Register();
    engine::World::LoadScene(0);
    // The fetch runs on the real clock.
    for (int i = 0; i < 500 && engine::World::CurrentSceneIndex() != 1; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(engine::World::CurrentSceneIndex(), 1);
    Frames(3);
    ASSERT_TRUE(UpdatePopup::Instance);
    EXPECT_TRUE(UpdatePopup::Instance->IsShowing());
    EXPECT_TRUE(UpdatePopup::Instance->IsMandatory());
    EXPECT_EQ(ConfigManager::Instance->GetActiveConfig().version, 999);
}

}  // namespace
}  // namespace game::testing

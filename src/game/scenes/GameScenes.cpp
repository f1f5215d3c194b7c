#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/round/GameStatsUI.h"
#include "game/scenes/ChestPopupBuilder.h"
#include "game/scenes/DailyRewardPageBuilder.h"
#include "game/scenes/DailyWordBuilder.h"
#include "game/scenes/EconomyServicesBuilder.h"
#include "game/scenes/GamePage.h"
#include "game/scenes/HowToPlayPage.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/LuckySpinPopupBuilder.h"
#include "game/scenes/MainPage.h"
#include "game/scenes/MainSceneHooks.h"
#include "game/scenes/SettingsServicesBuilder.h"
#include "game/scenes/ShellPages.h"
#include "game/scenes/ShellServicesBuilder.h"
#include "game/scenes/ShopPageBuilder.h"
#include "game/scenes/StatsServicesBuilder.h"
#include "game/scenes/WinStreakBuilder.h"
#include "game/services/SafeArea.h"
#include "game/shell/OpenElsewherePopup.h"
#include "game/shell/UpdatePopup.h"
#include "game/ui/BackKey.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using namespace engine;

engine::EngineSettings GameScenes::Settings() {
    engine::EngineSettings s;
    s.background = Theme::Navy900;
    s.regularFont = "fonts/Vazirmatn-Regular.ttf";
    s.boldFont = "fonts/Vazirmatn-Bold.ttf";
    // Portrait phone art: every page is laid out on this canvas.
    s.referenceResolution = {1080, 1920};
    // The app version completes the name: version 2.1, for example, gives "wordgame/2.1".
    s.userAgent = "wordgame/" + Platform::AppVersion();
    s.adTitle = "ویدیوی تبلیغاتی";
    s.adCloseLabel = "بستن";
    return s;
}

void GameScenes::Register() {
    World::RegisterScene(0, "Loading", BuildLoading);
    World::RegisterScene(1, "Main", BuildMain);
}

void GameScenes::BuildLoading() {
    World::BuildScope scope;
    GameObject* root = Ui::Canvas("Loading", Theme::Background);
    EconomyServicesBuilder::Build(root);
    LoadingScreen::Build(root);
}

void GameScenes::BuildMain() {
    World::BuildScope scope;
    GameObject* root = Ui::Canvas("Main", Theme::Background);
    // First: what the scene's services read while they wake is bound before any of them.
    MainSceneHooks::Build(root);
    GameObject* pages = Ui::Node(root, "Pages");
    // The pages keep clear of a notch and a home bar; the background still fills the screen.
    pages->AddComponent<SafeArea>();
    GameObject* mainPage = ShellPages::BuildMainRoot(pages);
    GameObject* gamePage = GamePage::Build(pages);
    ShellPages::DecorateGamePage(gamePage);
    GameObject* shop = ShellPages::BuildTitledPage(pages, "Shop", "فروشگاه");
    ShopPageBuilder::Build(shop);
    GameObject* daily = ShellPages::BuildTitledPage(pages, "DailyReward", "جایزهٔ روزانه");
    GameObject* learn = HowToPlayPage::Build(pages);
    ShellPages::BuildPageManager(root, pages, mainPage, gamePage, shop, daily, learn);
    StatsServicesBuilder::Build(root, gamePage);
    GameObject* popups = root->Find("Popups");
    MainPageUI* mainUi =
        MainPage::Build(mainPage, popups->Find(StatsServicesBuilder::PopupName)->GetComponent<GameStatsUI>());
    // After the statistics: the challenge counts a round once they have.
    WinStreakBuilder::Build(root, mainPage);
    DailyRewardPageBuilder::Build(root, daily, mainUi);
    DailyWordBuilder::Build(root, mainPage, gamePage);
    MainPage::FitWide(mainPage);
    LuckySpinPopupBuilder::Build(popups, mainPage->Find("Buttons/LuckySpin"));
    // Over the pages and the other popups, under the prompts that must be answered first.
    ChestPopupBuilder::Build(popups);
    // Above the other popups: a mandatory update covers everything.
    UpdatePopup::Build(popups, "Update");
    // Above the update too: a tab that does not own the store must say so first.
    OpenElsewherePopup::Build(popups, "OpenElsewhere");
    ShellServicesBuilder::Build(root);
    SettingsServicesBuilder::Build(root, gamePage);
    root->AddComponent<BackKey>();
}

}  // namespace game

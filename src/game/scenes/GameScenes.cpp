#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/scenes/EconomyServices.h"
#include "game/scenes/GamePage.h"
#include "game/scenes/RoundAutoStart.h"
#include "game/scenes/SettingsServices.h"
#include "game/scenes/ShellServices.h"
#include "game/scenes/StatsServices.h"
#include "game/services/SafeArea.h"
#include "game/shell/LoadingManager.h"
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
    Place::Centre(Ui::Label(root, "Label", "در حال بارگذاری…", Theme::Heading), {900, 120});
    EconomyServices::Build(root);
    root->AddComponent<LoadingManager>();
}

void GameScenes::BuildMain() {
    World::BuildScope scope;
    GameObject* root = Ui::Canvas("Main", Theme::Background);
    GameObject* pages = Ui::Node(root, "Pages");
    // The pages keep clear of a notch and a home bar; the background still fills the screen.
    pages->AddComponent<SafeArea>();
    GameObject* gamePage = GamePage::Build(pages);
    StatsServices::Build(root, gamePage);
    ShellServices::Build(root);
    SettingsServices::Build(root, gamePage);
    root->AddComponent<BackKey>();
    // Until the main page exists the game opens straight onto a new round.
    root->AddComponent<RoundAutoStart>();
}

}  // namespace game

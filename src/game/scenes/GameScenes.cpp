#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/scenes/EconomyServices.h"
#include "game/scenes/GamePage.h"
#include "game/scenes/RoundAutoStart.h"
#include "game/scenes/ShellServices.h"
#include "game/shell/LoadingManager.h"
#include "game/ui/Theme.h"

namespace game {

using namespace engine;

namespace {

GameObject* MakeCanvas(const char* name) {
    auto* root = GameObject::Create(name);
    root->AddComponent<Canvas>();
    RectTransform::Of(root)->Stretch();
    auto* bg = GameObject::Create("Background", root);
    RectTransform::Of(bg)->Stretch();
    auto* image = bg->AddComponent<Image>();
    image->SetSprite("bg_plain");
    image->SetColor(Color::White());
    return root;
}

}  // namespace

engine::EngineSettings GameScenes::Settings() {
    engine::EngineSettings s;
    s.background = Theme::Navy900;
    s.regularFont = "fonts/Vazirmatn-Regular.ttf";
    s.boldFont = "fonts/Vazirmatn-Bold.ttf";
    // Portrait phone art: every page is laid out on this canvas.
    s.referenceResolution = {1080, 1920};
    s.userAgent = "wordgame/" + Platform::AppVersion();
    return s;
}

void GameScenes::Register() {
    World::RegisterScene(0, "Loading", BuildLoading);
    World::RegisterScene(1, "Main", BuildMain);
}

void GameScenes::BuildLoading() {
    World::BuildScope scope;
    auto* root = MakeCanvas("Loading");
    auto* label = GameObject::Create("Label", root);
    RectTransform::Of(label)->Place({0.5f, 0.5f}, {900, 120});
    auto* text = label->AddComponent<RtlText>();
    text->SetText("در حال بارگذاری…");
    text->SetFontSize(Theme::FontHeading);
    text->SetColor(Theme::TextOnDark);
    EconomyServices::Build(root);
    root->AddComponent<LoadingManager>();
}

void GameScenes::BuildMain() {
    World::BuildScope scope;
    auto* root = MakeCanvas("Main");
    auto* pages = GameObject::Create("Pages", root);
    RectTransform::Of(pages)->Stretch();
    GamePage::Build(pages);
    ShellServices::Build(root);
    // Until the main page exists the game opens straight onto a new round.
    root->AddComponent<RoundAutoStart>();
}

}  // namespace game

#include "game/scenes/StatsServicesBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameStatsManager.h"
#include "game/economy/RoundOutcomes.h"
#include "game/economy/WinLevelManager.h"
#include "game/round/GameManager.h"
#include "game/round/GameStatsUI.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

// Bottom-left, in the gap between the board and the keyboard's top row.
constexpr engine::Vector2 kButtonOffset{Theme::Margin, 540};
constexpr float kIconLift = 4;

}  // namespace

void StatsServicesBuilder::Build(engine::GameObject* root, engine::GameObject* gamePage) {
    // Roots of the scene made after the round flow's: they wake after it, so they find it and
    // subscribe on enabling, before any view's first frame (the score show counts on that).
    auto* stats = engine::GameObject::Create("GameStatsManager")->AddComponent<GameStatsManager>();
    engine::GameObject::Create("WinLevelManager")->AddComponent<WinLevelManager>();
    // The copy this scene built and, after a reload, the one kept from before: the kept one
    // survives, so both are given this scene's statistics.
    for (GameManager* manager : engine::World::FindObjectsOfType<GameManager>(true))
        manager->statsManager = stats;

    engine::GameObject* popups = root->Find("Popups");
    if (!popups) popups = Ui::Node(root, "Popups");
    popups->SetAsLastSibling();
    GameStatsUI* popup = GameStatsUI::Build(popups, PopupName);
    popup->blursBackground = true;

    engine::Ref<GameStatsUI> ref(popup);
    engine::Button* button = Ui::Button(gamePage, ButtonName, "", Theme::SquareIconButton, [ref] {
        if (GameStatsUI* p = ref.Get()) p->Show();
    });
    engine::RectTransform::Of(button->GetGameObject())
        ->Place({0, 0}, Theme::SquareIconButton.size, kButtonOffset, {0, 0});
    // Under the page's own layers (score show blocker, round-end popups): a press on it must not
    // open the statistics over a popup or during the score show.
    if (engine::GameObject* keyboard = gamePage->Find("Keyboard"))
        button->GetGameObject()->SetSiblingIndex(keyboard->GetSiblingIndex() + 1);
    Ui::Icon(button->GetGameObject(), "Icon", "icon_stats")
        ->GetRectTransform()
        ->SetAnchoredPosition({0, kIconLift});
}

}  // namespace game

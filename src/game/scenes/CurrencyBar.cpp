#include "game/scenes/CurrencyBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/CurrencyUI.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

// Two rows of two fit the 150-unit bar; icons of one size whatever their art's size.
constexpr Vector2 kCell{210, 66};
constexpr Vector2 kGap{Theme::SpaceS, Theme::SpaceS};
constexpr float kIcon = 60;
static_assert(Theme::Margin + 2 * kCell.x + kGap.x <= CurrencyBar::Width);

Counter* MakeCounter(GameObject* parent, const char* name, const char* sprite) {
    Counter* counter = Place::Size(Ui::Counter(parent, name, sprite, Theme::BarCounterValue), kCell);
    engine::RectTransform* icon = counter->icon->GetRectTransform();
    icon->SetSizeDelta({kIcon, kIcon});
    Place::Fill(counter->value.Get(), {0, 0, kIcon + Theme::SpaceS, 0});
    return counter;
}

GameObject* CanvasRoot(GameObject* obj) {
    while (obj->GetParent()) obj = obj->GetParent();
    return obj->GetComponent<engine::Canvas>() ? obj : nullptr;
}

}  // namespace

CurrencyUI* CurrencyBar::Build(GameObject* topBar) {
    engine::GridLayoutGroup* grid = Ui::Grid(topBar, "Currencies", kCell, kGap, 2);
    const Vector2 size{2 * kCell.x + kGap.x, 2 * kCell.y + kGap.y};
    engine::RectTransform::Of(grid->GetGameObject())->Place({0, 0.5f}, size, {Theme::Margin, 0}, {0, 0.5f});

    struct Entry {
        CurrencyType type;
        const char* name;
        const char* sprite;
    };
    // Read from the right: coins first, then the three power-up charges.
    const Entry entries[] = {{CurrencyType::Coin, "Coin", "icon_coin"},
                             {CurrencyType::HintWord, "HintWord", "icon_hint_word"},
                             {CurrencyType::HintKeyboard, "HintKeyboard", "icon_hint_keyboard"},
                             {CurrencyType::Skip, "Skip", "icon_skip"}};
    Counter* counters[4] = {};
    for (int i = 0; i < 4; ++i)
        counters[i] = MakeCounter(grid->GetGameObject(), entries[i].name, entries[i].sprite);

    auto* view = grid->GetGameObject()->AddComponent<CurrencyUI>();
    view->coinText = counters[0]->value.Get();
    view->hintWordText = counters[1]->value.Get();
    view->hintRemoveThreeKeyboard = counters[2]->value.Get();
    view->skipText = counters[3]->value.Get();

    if (CurrencyAnimationManager* flights = CurrencyAnimationManager::Instance.Get()) {
        for (int i = 0; i < 4; ++i) {
            flights->SetCounter(entries[i].type,
                                counters[i]->GetGameObject()->GetComponent<engine::RectTransform>());
            // The power-up buttons may take these over as the start of their flights.
            flights->SetGameIcon(entries[i].type, counters[i]->icon->GetGameObject());
        }
        if (GameObject* canvas = CanvasRoot(topBar))
            flights->canvasTransform = canvas->GetComponent<engine::RectTransform>();
    }
    return view;
}

}  // namespace game

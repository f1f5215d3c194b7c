/*
 * Builds the coin counter at the left end of the top bar, hands its text to a CurrencyUI, then
 * registers the counter and its icon with the CurrencyAnimationManager, if one exists by then.
 */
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

constexpr Vector2 kCell{CurrencyBar::Width - Theme::Margin - Theme::SpaceM, 84};
constexpr float kIcon = 72;
constexpr float kInset = Theme::Margin + Theme::SpaceS;

// Climbs to the topmost ancestor, passing over any nested canvas; null when that root itself has
// no Canvas.
GameObject* CanvasRoot(GameObject* obj) {
    while (obj->GetParent()) obj = obj->GetParent();
    return obj->GetComponent<engine::Canvas>() ? obj : nullptr;
}

}  // namespace

CurrencyUI* CurrencyBar::Build(GameObject* topBar) {
    GameObject* node = Ui::Node(topBar, "Currencies");
    engine::RectTransform::Of(node)->Place({0, 0.5f}, kCell, {kInset, 0}, {0, 0.5f});
    Counter* coin = Ui::Counter(node, "Coin", "icon_coin", Theme::BarCounterValue);
    coin->icon->GetRectTransform()->SetSizeDelta({kIcon, kIcon});
    // Inset by the icon's 72 plus a small gap, so the number doesn't run under the icon.
    Place::Fill(coin->value.Get(), {0, 0, kIcon + Theme::SpaceS, 0});

    auto* view = node->AddComponent<CurrencyUI>();
    view->coinText = coin->value.Get();

    // Without an instance at this moment the counter is still built, but no flight references are
    // set.
    if (CurrencyAnimationManager* flights = CurrencyAnimationManager::Instance.Get()) {
        flights->SetCounter(CurrencyType::Coin, coin->GetGameObject()->GetComponent<engine::RectTransform>());
        flights->SetGameIcon(CurrencyType::Coin, coin->icon->GetGameObject());
        // With no canvas at the root, canvasTransform keeps its earlier value.
        if (GameObject* canvas = CanvasRoot(topBar))
            flights->canvasTransform = canvas->GetComponent<engine::RectTransform>();
    }
    return view;
}

}  // namespace game

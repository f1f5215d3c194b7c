#include "game/scenes/GameTopBar.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/CurrencyUI.h"
#include "game/round/HintRemoveThreeKeyboard.h"
#include "game/round/HintShowWord.h"
#include "game/round/SkipPowerUp.h"
#include "game/scenes/CurrencyBar.h"
#include "game/ui/Badge.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kGap = 20;
constexpr Vector2 kScoreCell{GameTopBar::ScoresWidth, 64};
constexpr float kScoreIcon = 56;
constexpr float kScoresInset = Theme::Margin + Theme::SpaceS;
constexpr float kRowWidth = 3 * GameTopBar::PowerUpSize + 2 * kGap;
// The coins, the centred power-ups and the scores sit side by side on the one tray.
static_assert(CurrencyBar::Width <= 540 - kRowWidth / 2);
static_assert(540 + kRowWidth / 2 <= 1080 - kScoresInset - GameTopBar::ScoresWidth);
static_assert(GameTopBar::PowerUpSize >= Theme::PowerUpButtonDp * Theme::UnitsPerDp);
static_assert(2 * kScoreCell.y <= Theme::TopBarHeight);

Counter* ScoreCounter(GameObject* parent, const char* name, const char* sprite, float y) {
    Counter* counter = Ui::Counter(parent, name, sprite, Theme::BarCounterValue);
    engine::RectTransform::Of(counter->GetGameObject())->Place({0.5f, 0.5f}, kScoreCell, {0, y});
    counter->icon->GetRectTransform()->SetSizeDelta({kScoreIcon, kScoreIcon});
    Place::Fill(counter->value.Get(), {0, 0, kScoreIcon + Theme::SpaceS, 0});
    return counter;
}

// A round button drawn by its icon, its balance in a badge at the lower left: the one place the
// balance shows, so rewards of this kind land here too.
template <class PowerUp>
PowerUp* PowerUpButton(GameObject* row, const char* name, const char* sprite, CurrencyType type) {
    // The power-up goes on the button's own object, so the handler finds it there.
    auto self = std::make_shared<engine::Ref<PowerUp>>();
    engine::Button* button =
        Ui::Button(row, name, "",
                   Theme::PictureButton(sprite, {GameTopBar::PowerUpSize, GameTopBar::PowerUpSize}), [self] {
                       if (PowerUp* p = self->Get()) p->Use();
                   });
    GameObject* obj = button->GetGameObject();
    auto* powerUp = obj->AddComponent<PowerUp>();
    *self = powerUp;

    engine::RtlText* value =
        Badge::Count(obj, "Count", Badge::Corner::BottomLeft, Theme::PowerUpBadge, 0, Theme::PowerUpCount)
            ->value.Get();
    auto* view = obj->AddComponent<CurrencyUI>();
    switch (type) {
        case CurrencyType::HintWord:
            view->hintWordText = value;
            break;
        case CurrencyType::HintKeyboard:
            view->hintRemoveThreeKeyboard = value;
            break;
        default:
            view->skipText = value;
            break;
    }
    // Power-up flights start from the button the player pressed, and rewards land on it.
    if (CurrencyAnimationManager* flights = CurrencyAnimationManager::Instance.Get()) {
        flights->SetGameIcon(type, obj);
        flights->SetCounter(type, engine::RectTransform::Of(obj));
    }
    return powerUp;
}

}  // namespace

GameTopBar::Built GameTopBar::Build(GameObject* topBar) {
    // Behind everything else on the bar.
    engine::Image* tray =
        Place::Fill(Ui::Panel(topBar, "Panel", Theme::BarPanel), {Theme::SpaceS, 0, Theme::SpaceS, 0});
    tray->GetGameObject()->SetSiblingIndex(0);

    Built built;
    GameObject* scores = Ui::Node(topBar, "Scores");
    engine::RectTransform::Of(scores)->Place({1, 0.5f}, {ScoresWidth, 2 * kScoreCell.y}, {-kScoresInset, 0},
                                             {1, 0.5f});
    const float half = kScoreCell.y / 2;
    built.score = ScoreCounter(scores, "Score", "icon_star", half);
    built.highScore = ScoreCounter(scores, "HighScore", "icon_trophy", -half);

    engine::HorizontalLayoutGroup* row = Ui::Row(topBar, "PowerUps", kGap);
    Place::Centre(row, {kRowWidth, PowerUpSize});
    PowerUpButton<HintShowWord>(row->GetGameObject(), "HintWord", "icon_hint_word", CurrencyType::HintWord);
    PowerUpButton<HintRemoveThreeKeyboard>(row->GetGameObject(), "HintKeyboard", "icon_hint_keyboard",
                                           CurrencyType::HintKeyboard);
    PowerUpButton<SkipPowerUp>(row->GetGameObject(), "Skip", "icon_skip", CurrencyType::Skip);
    return built;
}

}  // namespace game

#include "game/scenes/GameTopBar.h"

#include <memory>

#include "engine/core/GameObject.h"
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

constexpr float kGap = 12;
constexpr Vector2 kScoreCell{GameTopBar::ScoresWidth, 62};
constexpr float kScoreIcon = 52;
// All three power-ups and the scores fit beside the counters in the bar.
static_assert(CurrencyBar::Width + 3 * GameTopBar::PowerUpSize + 2 * kGap + Theme::SpaceM +
                  GameTopBar::ScoresWidth + Theme::Margin <=
              1080);

Counter* ScoreCounter(GameObject* parent, const char* name, const char* sprite, float y) {
    Counter* counter = Ui::Counter(parent, name, sprite, Theme::BarCounterValue);
    engine::RectTransform::Of(counter->GetGameObject())->Place({0.5f, 0.5f}, kScoreCell, {0, y});
    counter->icon->GetRectTransform()->SetSizeDelta({kScoreIcon, kScoreIcon});
    Place::Fill(counter->value.Get(), {0, 0, kScoreIcon + Theme::SpaceS, 0});
    return counter;
}

// A round button drawn by its icon, its balance in a badge at the lower left.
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

    engine::RtlText* value = Badge::Count(obj, "Count", Badge::Corner::BottomLeft)->value.Get();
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
    // Power-up flights start from the button the player pressed.
    if (CurrencyAnimationManager* flights = CurrencyAnimationManager::Instance.Get())
        flights->SetGameIcon(type, obj);
    return powerUp;
}

}  // namespace

GameTopBar::Built GameTopBar::Build(GameObject* topBar) {
    Built built;
    GameObject* scores = Ui::Node(topBar, "Scores");
    engine::RectTransform::Of(scores)->Place({1, 0.5f}, {ScoresWidth, 2 * kScoreCell.y + Theme::SpaceS},
                                             {-Theme::Margin, 0}, {1, 0.5f});
    const float half = (kScoreCell.y + Theme::SpaceS) / 2;
    built.score = ScoreCounter(scores, "Score", "icon_star", half);
    built.highScore = ScoreCounter(scores, "HighScore", "icon_trophy", -half);

    engine::HorizontalLayoutGroup* row = Ui::Row(topBar, "PowerUps", kGap);
    const Vector2 rowSize{3 * PowerUpSize + 2 * kGap, PowerUpSize};
    engine::RectTransform::Of(row->GetGameObject())
        ->Place({1, 0.5f}, rowSize, {-(Theme::Margin + ScoresWidth + Theme::SpaceM), 0}, {1, 0.5f});
    PowerUpButton<HintShowWord>(row->GetGameObject(), "HintWord", "icon_hint_word", CurrencyType::HintWord);
    PowerUpButton<HintRemoveThreeKeyboard>(row->GetGameObject(), "HintKeyboard", "icon_hint_keyboard",
                                           CurrencyType::HintKeyboard);
    PowerUpButton<SkipPowerUp>(row->GetGameObject(), "Skip", "icon_skip", CurrencyType::Skip);
    return built;
}

}  // namespace game

#include "game/services/TweenEffects.h"

#include "engine/core/Ref.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace game {

void TweenEffects::ShowPopup(engine::RectTransform* popupPanel, engine::GameObject* rootToEnable,
                             float duration) {
    if (!popupPanel) return;
    if (rootToEnable) rootToEnable->SetActive(true);
    popupPanel->SetLocalScale(engine::Vector3::Zero());
    engine::Tweens::Kill(popupPanel);
    engine::Tweens::Scale(popupPanel, engine::Vector3::One(), duration)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

void TweenEffects::HidePopup(engine::RectTransform* popupPanel, engine::GameObject* rootToDisable,
                             float duration) {
    if (!popupPanel) return;
    engine::Tweens::Kill(popupPanel);
    engine::Ref<engine::GameObject> root(rootToDisable);
    engine::Tweens::Scale(popupPanel, engine::Vector3::Zero(), duration)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([root] {
            if (engine::GameObject* r = root.Get()) r->SetActive(false);
        });
}

}  // namespace game

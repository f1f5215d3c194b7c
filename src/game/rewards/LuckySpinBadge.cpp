/*
 * Shows and pulses the badge while the spin manager reports the free state. A manager being
 * claimed and its state changing both lead to UpdateBadge, which acts only when the answer differs
 * from the last one.
 */
#include "game/rewards/LuckySpinBadge.h"

#include "engine/ui/RectTransform.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/services/TweenEffects.h"

namespace game {

void LuckySpinBadge::OnEnable() {
    // OnDisable stops the pulse, so without this reset an unchanged free state would return early
    // in UpdateBadge and leave the badge still.
    lastShown.reset();
    // A manager made after this page is followed from the moment it is claimed.
    managerClaimed = LuckySpinManager::OnInstanceClaimed.Subscribe(this, &LuckySpinBadge::Subscribe);
    Subscribe();
}

void LuckySpinBadge::OnDisable() {
    stateUpdated.Reset();
    managerClaimed.Reset();
    if (engine::GameObject* visual = badgeVisual.Get())
        TweenEffects::StopAnimation(engine::RectTransform::Of(visual));
}

void LuckySpinBadge::Subscribe() {
    LuckySpinManager* manager = LuckySpinManager::Instance.Get();
    if (!manager) return;
    stateUpdated = manager->OnStateUpdated.Subscribe(this, &LuckySpinBadge::UpdateBadge);
    UpdateBadge();
}

void LuckySpinBadge::UpdateBadge() {
    LuckySpinManager* manager = LuckySpinManager::Instance.Get();
    engine::GameObject* visual = badgeVisual.Get();
    if (!manager || !visual) return;
    // GetCurrentState can end a cycle and raise OnStateUpdated, which runs this method nested; the
    // inner call sets lastShown, and the outer one then returns below.
    const bool shown = manager->GetCurrentState() == SpinState::Free;
    if (lastShown && *lastShown == shown) return;
    lastShown = shown;
    visual->SetActive(shown);
    engine::RectTransform* rt = engine::RectTransform::Of(visual);
    if (shown)
        TweenEffects::PlayHeartbeat(rt, -1, PulseScale, PulseSeconds);
    else
        TweenEffects::StopAnimation(rt);
}

}  // namespace game

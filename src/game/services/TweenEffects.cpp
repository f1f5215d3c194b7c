/*
 * Starts and stops scale tweens on a panel or target. Each effect kills the target's running
 * tweens, so two never fight over one scale; a null target is ignored.
 */
#include "game/services/TweenEffects.h"

#include "engine/core/Log.h"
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
    // The callback holds a Ref, not the raw pointer, so a root destroyed during the shrink reads
    // as null when the tween completes.
    engine::Ref<engine::GameObject> root(rootToDisable);
    engine::Tweens::Scale(popupPanel, engine::Vector3::Zero(), duration)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([root] {
            if (engine::GameObject* r = root.Get()) r->SetActive(false);
        });
}

void TweenEffects::PlayHeartbeat(engine::RectTransform* target, int loops, float scaleMultiplier,
                                 float duration) {
    if (!target) return;
    engine::Tweens::Kill(target);
    if (loops < -1) {
        engine::Log::Warning("TweenEffects: heartbeat loops must be -1 or more; playing one beat");
        loops = 1;
    }
    // Zero beats still ends the earlier tweens, as the kill above has already run.
    if (loops == 0) return;
    // Must be read after the kill: a running heartbeat restores its resting scale there, and
    // reading sooner would take a swollen scale as the new rest.
    const engine::Vector3 rest = target->GetLocalScale();
    // For loops = 3 and duration = 2 the tween runs 6 legs of 1 s, alternately out and back; -1 is
    // passed on as -1, not doubled.
    engine::Ref<engine::RectTransform> ref(target);
    // Two half-beats per beat, so the last one lands back on the resting scale.
    engine::Tweens::Scale(target, rest * scaleMultiplier, duration * 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetUpdate(true)
        .SetLoops(loops < 0 ? -1 : 2 * loops, engine::LoopType::Yoyo)
        .OnKill([ref, rest] {
            if (engine::RectTransform* t = ref.Get()) t->SetLocalScale(rest);
        });
}

void TweenEffects::StopAnimation(engine::RectTransform* target) {
    if (!target) return;
    engine::Tweens::Kill(target);
    // Set after the kill, since a heartbeat's kill handler writes its own resting scale, which
    // need not be one.
    target->SetLocalScale(engine::Vector3::One());
}

}  // namespace game

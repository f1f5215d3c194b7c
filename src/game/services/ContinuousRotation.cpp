#include "game/services/ContinuousRotation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ContinuousRotation::Start() {
    engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject());
    // Incremental loops carry on from the last turn's end, so the spin never jumps back; scaled
    // time, so it stands still when the game's time does.
    engine::Tweens::Rotate(rt, {0, 0, clockwise ? -360.f : 360.f}, duration)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void ContinuousRotation::OnDestroy() {
    if (auto* rt = GetGameObject()->GetComponent<engine::RectTransform>()) engine::Tweens::Kill(rt);
}

}  // namespace game

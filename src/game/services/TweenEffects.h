// The effects every popup shares, so all of them open and close alike: a springy scale-in and a
// scale-out that switches the popup off at its end; and the heartbeat that pulses badges,
// buttons and counters. All run on unscaled time, so they go on while the game's time scale
// is changed.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TweenEffects {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float HideDuration = 0.25f;

    // Activates `rootToEnable` (may be null) and grows the panel from nothing, easing out-back.
    static void ShowPopup(engine::RectTransform* popupPanel, engine::GameObject* rootToEnable,
                          float duration);
    // Shrinks the panel to nothing, easing in-back, then deactivates `rootToDisable` (may be
    // null). A hide killed before its end (a show meanwhile) leaves the root active.
    static void HidePopup(engine::RectTransform* popupPanel, engine::GameObject* rootToDisable,
                          float duration);

    // Beats `loops` times (-1: for ever), swelling to the resting scale x scaleMultiplier and
    // back in `duration` seconds per beat. The resting scale is the scale found now; any kill of
    // the target's tweens puts it back there, so a new heartbeat never starts half-swollen.
    static void PlayHeartbeat(engine::RectTransform* target, int loops, float scaleMultiplier,
                              float duration);
    // Kills every tween of the target (a heartbeat restores its resting scale), then sets the
    // scale to one.
    static void StopAnimation(engine::RectTransform* target);
};

}  // namespace game

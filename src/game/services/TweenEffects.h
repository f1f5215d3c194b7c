// The effects every popup shares, so all of them open and close alike: a springy scale-in and a
// scale-out that switches the popup off at its end. Both run on unscaled time, so a popup
// still opens and closes while the game's time scale is changed.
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
};

}  // namespace game

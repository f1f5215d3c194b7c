// Sends the back key to the topmost thing on screen: a rewarded video (its early close), else
// the top popup (its own close), else, with no popup open, the pages' own back step; sits on
// the scene's canvas.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Hook.h"

namespace game {

class BackKey : public engine::Behaviour {
public:
    // Bound by the main scene to the page manager above the toolkit, so the toolkit never includes it.
    static inline engine::Hook<void()> noPopupBack;

protected:
    void Update() override;
    // The back key arrives as an event, which wakes the loop.
    float UpdateDueIn() const override;
};

}  // namespace game

// Turns the back key into "close the top popup", or, with no popup open, into the pages' own
// back step; sits on the scene's canvas.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

class BackKey : public engine::Behaviour {
public:
    // Set by the page manager above the toolkit, so the toolkit never includes it.
    static inline std::function<void()> noPopupBack;

protected:
    void Update() override;
    // The back key arrives as an event, which wakes the loop.
    float UpdateDueIn() const override;
};

}  // namespace game

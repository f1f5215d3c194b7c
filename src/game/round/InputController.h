// Forwards what is typed on a physical keyboard to the round flow: letters, backspace and enter.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class InputController : public engine::Behaviour {
protected:
    void Update() override;
    // Typed keys arrive as events, which wake the loop.
    float UpdateDueIn() const override;
};

}  // namespace game

// Turns the back key into "close the top popup"; sits on the scene's canvas.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class BackKey : public engine::Behaviour {
protected:
    void Update() override;
};

}  // namespace game

// Starts a round as soon as the main scene is up, for as long as the game opens straight
// onto the game page.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class RoundAutoStart : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace game

// Stands in for the main page's start button while the game opens straight onto the game page:
// starts a round once the scene is up. Later rounds start from the end-of-round popup.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

class RoundAutoStart : public engine::Behaviour {
protected:
    void Start() override;

private:
    engine::Routine FirstRound();
};

}  // namespace game

// Keeps the screen awake exactly while the game page is active: a round is read, not touched,
// for long stretches. Away from it the system's own sleep timeout applies again.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class GamePageSleep : public engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

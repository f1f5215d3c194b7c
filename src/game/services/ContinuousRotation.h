// Spins a UI element about its z axis for ever (light rays behind a prize and the like).
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class ContinuousRotation : public engine::Behaviour {
public:
    float duration = 5;     // seconds per full turn
    bool clockwise = true;  // clockwise on screen is a negative turn about z (y points up)

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game

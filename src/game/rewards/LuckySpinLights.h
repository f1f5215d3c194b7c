// The lights around the wheel: while it turns, the odd and the even ones take turns to glow.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

class LuckySpinLights : public engine::Behaviour {
public:
    // Each light's glow; an empty slot is skipped.
    std::vector<engine::Ref<engine::GameObject>> lights;
    float blinkSpeed = 0.15f;

    void StartBlinking();
    void StopBlinking();
    bool IsBlinking() const;

private:
    engine::Routine Blink();
    void SetAllLightsState(bool turnOn);
    void SetHalves(bool oddOn);

    engine::RoutineHandle blinkRoutine{};
};

}  // namespace game

// The loading scene's start-up sequence: wait for the economy configuration, load the
// balances, then open the main scene.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

class LoadingManager : public engine::Behaviour {
public:
    static constexpr int MainSceneIndex = 1;

protected:
    void Start() override;

private:
    engine::Routine StartUp();
};

}  // namespace game

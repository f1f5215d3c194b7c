#include "game/scenes/RoundAutoStart.h"

#include "engine/core/Log.h"
#include "game/round/RoundController.h"

namespace game {

void RoundAutoStart::Start() {
    if (RoundController::Instance)
        RoundController::Instance->StartNewRound();
    else
        engine::Log::Error("No RoundController in the main scene: no round can start");
}

}  // namespace game

#include "game/scenes/RoundAutoStart.h"

#include "engine/core/Log.h"
#include "game/round/RoundController.h"

namespace game {

void RoundAutoStart::Start() {
    StartCoroutine(FirstRound());
}

// One frame late, as a button press would be: the board and the keys have set themselves up
// before their first frame by then, and nothing resets the restored round afterwards.
engine::Routine RoundAutoStart::FirstRound() {
    co_await engine::NextFrame();
    if (RoundController::Instance)
        RoundController::Instance->StartNewRound();
    else
        engine::Log::Error("No RoundController in the main scene: no round can start");
}

}  // namespace game

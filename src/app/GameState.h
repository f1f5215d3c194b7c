// The `game` section of the script runner's dump: the round and the balances as a script
// sees them.
#pragma once
#include <nlohmann/json.hpp>

namespace app {

class GameState {
public:
    // answer, row, column, gameOver, the four balances, the last sounds, the open popups,
    // whether the round-end and retry popups are open, the score show and the power-up counts; a
    // service that is not there is left out.
    static nlohmann::json Snapshot();
};

}  // namespace app

// The `game` section of the script runner's dump: the round and the balances as a script
// sees them.
#pragma once
#include <nlohmann/json.hpp>

namespace app {

class GameState {
public:
    // answer, row, column, gameOver, the four balances, the last sounds and the open popups; a
    // service that is not there is left out.
    static nlohmann::json Snapshot();
};

}  // namespace app

// Where the win-streak challenge stands; stored as its number.
#pragma once

namespace game {

enum class WinStreakState {
    Idle = 0,      // not registered (or completed, with its chest waiting)
    Active = 1,    // a challenge is running
    Cooldown = 2,  // registration blocked for a while after a loss, a deadline or a claim
};

// "Idle", "Active", "Cooldown".
const char* WinStreakStateName(WinStreakState state);

}  // namespace game

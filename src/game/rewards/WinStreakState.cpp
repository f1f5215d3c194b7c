/*
 * Gives each state its fixed name; a number outside the enum, such as 3, reads as "Idle".
 */
#include "game/rewards/WinStreakState.h"

namespace game {

const char* WinStreakStateName(WinStreakState state) {
    switch (state) {
        case WinStreakState::Idle:
            return "Idle";
        case WinStreakState::Active:
            return "Active";
        case WinStreakState::Cooldown:
            return "Cooldown";
    }
    return "Idle";
}

}  // namespace game

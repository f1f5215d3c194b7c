// Where the chest popup is in its show: what a tap does and whether a new chest may open now.
#pragma once
#include <cstdint>

namespace game {

enum class PopupState : int32_t {
    Hidden = 0,           // nothing on screen; the next chest may open
    WaitingForOpen = 1,   // the closed chest is shown; a tap opens it
    Animating = 2,        // an effect is running; taps do nothing
    WaitingForClaim = 3,  // the rewards are shown; a tap sends them to their counters
};

// The state's name as scripts read it in the dump.
inline const char* PopupStateName(PopupState state) {
    switch (state) {
        case PopupState::Hidden:
            return "Hidden";
        case PopupState::WaitingForOpen:
            return "WaitingForOpen";
        case PopupState::Animating:
            return "Animating";
        case PopupState::WaitingForClaim:
            return "WaitingForClaim";
    }
    return "Unknown";
}

}  // namespace game

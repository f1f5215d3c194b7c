// The kind of the next lucky spin, also the integer stored under "LuckySpin_State".
#pragma once
#include <cstdint>

namespace game {

enum class SpinState : int32_t { Free = 0, Ad = 1, Premium = 2 };

// As shown to scripts and the log; "Unknown" for a value no spin has.
inline const char* SpinStateName(SpinState state) {
    switch (state) {
        case SpinState::Free:
            return "Free";
        case SpinState::Ad:
            return "Ad";
        case SpinState::Premium:
            return "Premium";
    }
    return "Unknown";
}

}  // namespace game

// The player's choice of the high-contrast letter palette (orange and blue in place of green and
// yellow, told apart with any colour vision), kept in the preferences store. Views that colour
// letters listen to OnChanged so a switch shows at once.
#pragma once
#include "engine/core/Event.h"

namespace game {

class HighContrast {
public:
    // int; 1 = high-contrast palette, anything else = the usual one; absent = usual.
    static constexpr const char* HIGH_CONTRAST_KEY = "HIGH_CONTRAST_LETTERS";

    static bool IsOn();
    // Stores the choice, saves at once and raises OnChanged.
    static void Set(bool on);

    static inline engine::Event<> OnChanged;
};

}  // namespace game

// The three colours that tell a guessed letter's verdict, on tiles and keys alike.
#pragma once
#include "engine/core/Color.h"

namespace game {

struct LetterPalette {
    engine::Color correct;
    engine::Color present;
    engine::Color absent;
};

}  // namespace game

// The skip power-up: spends a skip to end the round without a win or a loss, shows the answer
// and moves the answer sequence on. Nothing is counted: no score, streak or coins.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class SkipPowerUp : public engine::Behaviour {
public:
    // The leading space is the game's own text.
    static constexpr const char* ShortBalanceMessage = " ردکردن مرحله کافی نیست";

    void Use();
    void Activate();
};

}  // namespace game

// One rolled reward of a chest: how much of which currency it credits.
#pragma once
#include <cstdint>

#include "game/economy/CurrencyType.h"

namespace game {

struct RewardDrop {
    CurrencyType Type = CurrencyType::Coin;
    int32_t Amount = 0;

    RewardDrop(CurrencyType type, int32_t amount) : Type(type), Amount(amount) {}
};

}  // namespace game

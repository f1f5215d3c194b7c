// A chest definition from the authoring data: the range of its coins and the pool its
// power-up draws pick from (a type listed twice is twice as likely).
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/economy/CurrencyType.h"

namespace game {

struct ChestData {
    // A roll makes this many draws at most: a runaway count would stall the roll.
    static constexpr int MaxPowerUpDraws = 100;

    std::string chestName;
    std::string closedSprite;  // sprite names
    std::string openedSprite;
    int minCoins = 100;
    int maxCoins = 150;  // inclusive
    int powerUpDropCount = 2;
    std::vector<CurrencyType> possiblePowerUps;

    // Fills `out` from a JSON object. Absent keys keep their defaults; a value of the wrong type
    // keeps the default too, and a value out of range is brought into range; each such repair
    // adds a line to `problems`. False only when `json` is not an object.
    static bool FromJson(const nlohmann::json& json, ChestData& out, std::vector<std::string>& problems);
};

}  // namespace game

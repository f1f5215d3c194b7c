// The economy configuration as the game reads it (prices, first-run amounts, coins per score
// point), and the type of the built-in asset assets/data/economy.json.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/economy/EconomyValues.h"

namespace game {

struct GameEconomyConfigSO : EconomyValues {
    static constexpr const char* kAssetPath = "data/economy.json";

    // Even unversioned, the built-in asset outranks a server record that names no version (0).
    GameEconomyConfigSO() { version = 1; }

    // Carried by the asset only; the win-streak challenge keeps its own copies of these.
    int winStreakUnlockLevel = 3;
    int winStreakTargetWins = 5;
    float winStreakCooldownHours = 1.0f;
    float winStreakChallengeHours = 24.0f;

    // Absent keys and values of the wrong type keep their current values; unknown keys are ignored.
    static bool FromJson(const nlohmann::json& json, GameEconomyConfigSO& out);
    // Reads the built-in asset; a missing or malformed file is logged and gives the defaults above.
    static GameEconomyConfigSO LoadAsset(const std::string& relativePath = kAssetPath);
};

}  // namespace game

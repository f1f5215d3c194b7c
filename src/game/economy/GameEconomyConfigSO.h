// The economy configuration as the game reads it (prices, first-run amounts, coins per score
// point), and the type of the built-in asset assets/data/economy.json.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

struct GameEconomyConfigSO {
    static constexpr const char* kAssetPath = "data/economy.json";

    int version = 1;
    int defaultCoins = 0;
    int defaultHintWord = 0;
    int defaultHintKeyboard = 0;
    int defaultSkip = 0;
    int normalChestPrice = 0;
    int epicChestPrice = 0;
    int freeItemCoins = 0;
    int luckySpinPrice = 0;
    int retryPrice = 0;
    int winCoinEachStep = 0;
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

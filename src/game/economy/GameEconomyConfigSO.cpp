/*
 * Builds the configuration in layers: constructor defaults first, then whatever the JSON text
 * supplies on top. LoadAsset returns a usable object on every path, so callers need no failure
 * check.
 */
#include "game/economy/GameEconomyConfigSO.h"

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

// Does not reset `out` first, so values already there survive wherever the JSON is silent.
bool GameEconomyConfigSO::FromJson(const nlohmann::json& json, GameEconomyConfigSO& out) {
    using engine::Json;
    // The shared prices and first-run amounts come from the base; only the win-streak fields are
    // named here.
    out.ReadJson(json);
    Json::Get(json, "winStreakUnlockLevel", out.winStreakUnlockLevel);
    Json::Get(json, "winStreakTargetWins", out.winStreakTargetWins);
    Json::Get(json, "winStreakCooldownHours", out.winStreakCooldownHours);
    Json::Get(json, "winStreakChallengeHours", out.winStreakChallengeHours);
    return true;
}

GameEconomyConfigSO GameEconomyConfigSO::LoadAsset(const std::string& relativePath) {
    GameEconomyConfigSO config;
    const auto text = engine::Assets::ReadText(relativePath);
    if (!text) {
        engine::Log::Warning("Economy config asset " + relativePath + " is missing; using built-in defaults");
        return config;
    }
    const auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok) {
        engine::Log::Warning("Economy config asset " + relativePath + " is unreadable (" + parsed.error +
                             "); using built-in defaults");
        return config;
    }
    // An asset holding only defaultCoins 50 yields 50 coins, version 1 and prices of 0.
    FromJson(parsed.value, config);
    return config;
}

}  // namespace game

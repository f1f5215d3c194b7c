#include "game/economy/GameEconomyConfigSO.h"

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

bool GameEconomyConfigSO::FromJson(const nlohmann::json& json, GameEconomyConfigSO& out) {
    using engine::Json;
    Json::Get(json, "version", out.version);
    Json::Get(json, "defaultCoins", out.defaultCoins);
    Json::Get(json, "defaultHintWord", out.defaultHintWord);
    Json::Get(json, "defaultHintKeyboard", out.defaultHintKeyboard);
    Json::Get(json, "defaultSkip", out.defaultSkip);
    Json::Get(json, "normalChestPrice", out.normalChestPrice);
    Json::Get(json, "epicChestPrice", out.epicChestPrice);
    Json::Get(json, "freeItemCoins", out.freeItemCoins);
    Json::Get(json, "luckySpinPrice", out.luckySpinPrice);
    Json::Get(json, "retryPrice", out.retryPrice);
    Json::Get(json, "winCoinEachStep", out.winCoinEachStep);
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
    FromJson(parsed.value, config);
    return config;
}

}  // namespace game

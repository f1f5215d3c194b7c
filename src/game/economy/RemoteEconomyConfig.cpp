#include "game/economy/RemoteEconomyConfig.h"

#include "engine/core/Json.h"

namespace game {

namespace {

// The values the server record shares with the built-in asset, under the same keys.
struct SharedField {
    const char* key;
    int RemoteEconomyConfig::*remote;
    int GameEconomyConfigSO::*asset;
};

constexpr SharedField kSharedFields[] = {
    {"version", &RemoteEconomyConfig::version, &GameEconomyConfigSO::version},
    {"defaultCoins", &RemoteEconomyConfig::defaultCoins, &GameEconomyConfigSO::defaultCoins},
    {"defaultHintWord", &RemoteEconomyConfig::defaultHintWord, &GameEconomyConfigSO::defaultHintWord},
    {"defaultHintKeyboard", &RemoteEconomyConfig::defaultHintKeyboard, &GameEconomyConfigSO::defaultHintKeyboard},
    {"defaultSkip", &RemoteEconomyConfig::defaultSkip, &GameEconomyConfigSO::defaultSkip},
    {"normalChestPrice", &RemoteEconomyConfig::normalChestPrice, &GameEconomyConfigSO::normalChestPrice},
    {"epicChestPrice", &RemoteEconomyConfig::epicChestPrice, &GameEconomyConfigSO::epicChestPrice},
    {"freeItemCoins", &RemoteEconomyConfig::freeItemCoins, &GameEconomyConfigSO::freeItemCoins},
    {"luckySpinPrice", &RemoteEconomyConfig::luckySpinPrice, &GameEconomyConfigSO::luckySpinPrice},
    {"retryPrice", &RemoteEconomyConfig::retryPrice, &GameEconomyConfigSO::retryPrice},
    {"winCoinEachStep", &RemoteEconomyConfig::winCoinEachStep, &GameEconomyConfigSO::winCoinEachStep},
};

}  // namespace

bool RemoteEconomyConfig::FromJson(const nlohmann::json& json, RemoteEconomyConfig& out) {
    engine::Json::Get(json, "latestAppVersion", out.latestAppVersion);
    for (const auto& f : kSharedFields) engine::Json::Get(json, f.key, out.*f.remote);
    return true;
}

std::optional<RemoteEconomyConfig> RemoteEconomyConfig::Parse(std::string_view text, std::string& error) {
    const auto parsed = engine::Json::Parse(text);
    if (!parsed.ok) {
        error = parsed.error;
        return std::nullopt;
    }
    RemoteEconomyConfig record;
    FromJson(parsed.value, record);
    error.clear();
    return record;
}

std::string RemoteEconomyConfig::ToJson() const {
    nlohmann::ordered_json j;
    j["latestAppVersion"] = latestAppVersion;
    for (const auto& f : kSharedFields) j[f.key] = this->*f.remote;
    return j.dump();
}

RemoteEconomyConfig RemoteEconomyConfig::FromAsset(const GameEconomyConfigSO& asset) {
    RemoteEconomyConfig r;
    for (const auto& f : kSharedFields) r.*f.remote = asset.*f.asset;
    return r;
}

GameEconomyConfigSO RemoteEconomyConfig::ToRuntimeConfig() const {
    GameEconomyConfigSO c;
    for (const auto& f : kSharedFields) c.*f.asset = this->*f.remote;
    return c;
}

}  // namespace game

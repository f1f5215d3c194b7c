#include "game/economy/RemoteEconomyConfig.h"

#include "engine/core/Json.h"

namespace game {

bool RemoteEconomyConfig::FromJson(const nlohmann::json& json, RemoteEconomyConfig& out) {
    using engine::Json;
    Json::Get(json, "latestAppVersion", out.latestAppVersion);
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
    j["version"] = version;
    j["defaultCoins"] = defaultCoins;
    j["defaultHintWord"] = defaultHintWord;
    j["defaultHintKeyboard"] = defaultHintKeyboard;
    j["defaultSkip"] = defaultSkip;
    j["normalChestPrice"] = normalChestPrice;
    j["epicChestPrice"] = epicChestPrice;
    j["freeItemCoins"] = freeItemCoins;
    j["luckySpinPrice"] = luckySpinPrice;
    j["retryPrice"] = retryPrice;
    j["winCoinEachStep"] = winCoinEachStep;
    return j.dump();
}

RemoteEconomyConfig RemoteEconomyConfig::FromAsset(const GameEconomyConfigSO& asset) {
    RemoteEconomyConfig r;
    r.version = asset.version;
    r.defaultCoins = asset.defaultCoins;
    r.defaultHintWord = asset.defaultHintWord;
    r.defaultHintKeyboard = asset.defaultHintKeyboard;
    r.defaultSkip = asset.defaultSkip;
    r.normalChestPrice = asset.normalChestPrice;
    r.epicChestPrice = asset.epicChestPrice;
    r.freeItemCoins = asset.freeItemCoins;
    r.luckySpinPrice = asset.luckySpinPrice;
    r.retryPrice = asset.retryPrice;
    r.winCoinEachStep = asset.winCoinEachStep;
    return r;
}

GameEconomyConfigSO RemoteEconomyConfig::ToRuntimeConfig() const {
    GameEconomyConfigSO c;
    c.version = version;
    c.defaultCoins = defaultCoins;
    c.defaultHintWord = defaultHintWord;
    c.defaultHintKeyboard = defaultHintKeyboard;
    c.defaultSkip = defaultSkip;
    c.normalChestPrice = normalChestPrice;
    c.epicChestPrice = epicChestPrice;
    c.freeItemCoins = freeItemCoins;
    c.luckySpinPrice = luckySpinPrice;
    c.retryPrice = retryPrice;
    c.winCoinEachStep = winCoinEachStep;
    return c;
}

}  // namespace game

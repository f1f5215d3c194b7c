/*
 * Moves the economy amounts between JSON, this record and the runtime asset type. Parse checks the
 * raw JSON before it fills a record, because FromJson keeps the current value for a field it
 * cannot read and still returns true. The error text names the offending key.
 */
#include "game/economy/RemoteEconomyConfig.h"

#include <string>

#include "engine/core/Json.h"

namespace game {

bool RemoteEconomyConfig::FromJson(const nlohmann::json& json, RemoteEconomyConfig& out) {
    engine::Json::Get(json, "latestAppVersion", out.latestAppVersion);
    out.ReadJson(json);
    return true;
}

std::optional<RemoteEconomyConfig> RemoteEconomyConfig::Parse(std::string_view text, std::string& error) {
    const auto parsed = engine::Json::Parse(text);
    if (!parsed.ok) {
        error = parsed.error;
        return std::nullopt;
    }
    const char* unreadable = EconomyValues::FirstUnreadableKey(parsed.value);
    const auto app = parsed.value.find("latestAppVersion");
    if (!unreadable && app != parsed.value.end() && !app->is_string()) unreadable = "latestAppVersion";
    if (unreadable) {
        error = std::string("invalid record: '") + unreadable + "' is not " +
                (unreadable == std::string("latestAppVersion") ? "text" : "a whole number in range");
        return std::nullopt;
    }
    RemoteEconomyConfig record;
    FromJson(parsed.value, record);
    // Checked on the filled record, so the key is read again from the JSON just to put its value
    // in the message, as in "negative 'key' (-5)".
    if (const char* key = record.FirstNegativeAmount()) {
        int value = 0;
        engine::Json::Get(parsed.value, key, value);
        error = std::string("invalid record: negative '") + key + "' (" + std::to_string(value) + ")";
        return std::nullopt;
    }
    error.clear();
    return record;
}

std::string RemoteEconomyConfig::ToJson() const {
    // Ordered, so latestAppVersion is written first and the amounts follow in the order WriteJson
    // adds them.
    nlohmann::ordered_json j;
    j["latestAppVersion"] = latestAppVersion;
    WriteJson(j);
    return j.dump();
}

RemoteEconomyConfig RemoteEconomyConfig::FromAsset(const GameEconomyConfigSO& asset) {
    RemoteEconomyConfig r;
    // Assigns just the shared EconomyValues part; latestAppVersion stays empty.
    static_cast<EconomyValues&>(r) = asset;
    return r;
}

GameEconomyConfigSO RemoteEconomyConfig::ToRuntimeConfig() const {
    GameEconomyConfigSO c;
    static_cast<EconomyValues&>(c) = *this;
    return c;
}

}  // namespace game

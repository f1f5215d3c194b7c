// The economy configuration in its JSON form: the record fetched from the server, the cached
// copy of it, and the copy made of the built-in asset. Keys are the field names.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/economy/EconomyValues.h"
#include "game/economy/GameEconomyConfigSO.h"

namespace game {

struct RemoteEconomyConfig : EconomyValues {
    // Dotted app version of two to four parts; empty means no update check.
    std::string latestAppVersion;

    // Absent keys and values of the wrong type keep their current values; unknown keys are ignored.
    static bool FromJson(const nlohmann::json& json, RemoteEconomyConfig& out);
    // nullopt when the text is not a JSON object, when a field it names holds a value of another
    // kind (a price as text or past 32 bits: read as absent it would be free), or when an amount
    // or price in it is negative (a negative price would pay the player, a negative reward take);
    // the reason goes to `error`.
    static std::optional<RemoteEconomyConfig> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;

    // The built-in asset as a record; it never names an app version.
    static RemoteEconomyConfig FromAsset(const GameEconomyConfigSO& asset);
    // The asset type handed to readers; the win-streak fields keep their constructor defaults.
    GameEconomyConfigSO ToRuntimeConfig() const;
};

}  // namespace game

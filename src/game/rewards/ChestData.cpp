/*
 * Builds a chest definition from JSON and repairs what it can, so that a bad field costs that
 * field and not the chest. Fields are read first, then the ranges are checked in an order where
 * later checks rely on earlier ones. Each repair adds a line to the caller's list and loading goes
 * on.
 */
#include "game/rewards/ChestData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

namespace {

std::string Quoted(const std::string& key) {
    return "field \"" + key + "\"";
}

void ReadString(const nlohmann::json& json, const char* key, std::string& out,
                std::vector<std::string>& problems) {
    // An absent key is normal and stays silent; the problem is reported when the key exists but
    // Get cannot read it as text. The message quotes what `out` still holds, cut by Escape.
    if (json.contains(key) && !engine::Json::Get(json, key, out))
        problems.push_back(Quoted(key) + " is not a string; kept \"" + engine::Log::Escape(out, 40) + "\"");
}

void ReadInt(const nlohmann::json& json, const char* key, int& out, std::vector<std::string>& problems) {
    if (json.contains(key) && !engine::Json::Get(json, key, out))
        problems.push_back(Quoted(key) + " is not a 32-bit integer; kept " + std::to_string(out));
}

// Brings `value` up to `least`, saying so.
void AtLeast(const char* key, int& value, int least, std::vector<std::string>& problems) {
    if (value >= least) return;
    problems.push_back(Quoted(key) + " is " + std::to_string(value) + ", below " + std::to_string(least) +
                       "; using " + std::to_string(least));
    value = least;
}

}  // namespace

bool ChestData::FromJson(const nlohmann::json& json, ChestData& out, std::vector<std::string>& problems) {
    if (!json.is_object()) return false;
    ReadString(json, "chestName", out.chestName, problems);
    ReadString(json, "closedSprite", out.closedSprite, problems);
    ReadString(json, "openedSprite", out.openedSprite, problems);
    ReadInt(json, "minCoins", out.minCoins, problems);
    ReadInt(json, "maxCoins", out.maxCoins, problems);
    ReadInt(json, "powerUpDropCount", out.powerUpDropCount, problems);

    if (auto pool = json.find("possiblePowerUps"); pool != json.end()) {
        if (!pool->is_array()) {
            problems.push_back(Quoted("possiblePowerUps") + " is not a list; the chest draws from none");
            out.possiblePowerUps.clear();
        } else {
            // The list replaces what `out` held instead of adding to it. Repeated names are pushed
            // as often as they occur, which is what gives them their weight in the roll.
            out.possiblePowerUps.clear();
            for (size_t i = 0; i < pool->size(); ++i) {
                const auto& entry = (*pool)[i];
                const std::optional<CurrencyType> known =
                    entry.is_string() ? CurrencyTypeFromName(entry.get_ref<const std::string&>())
                                      : std::nullopt;
                if (!known) {
                    const std::string shown =
                        entry.is_string()
                            ? "'" + engine::Log::Escape(entry.get_ref<const std::string&>(), 40) + "'"
                            : engine::Log::Escape(entry.dump(), 40);
                    // The index is the position in the JSON list, not in the filtered pool, so an
                    // author can find the entry even after earlier ones were left out.
                    problems.push_back("possiblePowerUps[" + std::to_string(i) + "] " + shown +
                                       " is not a currency; left out");
                    continue;
                }
                out.possiblePowerUps.push_back(*known);
            }
        }
    }

    // A roll draws coins from [min, max] and makes powerUpDropCount draws from the pool: each
    // must make sense on its own before the chest can be rolled.
    AtLeast("minCoins", out.minCoins, 0, problems);
    // Needs minCoins already repaired. With "minCoins": 200 and no maxCoins, the default 150 is
    // raised to 200 and the chest pays exactly 200; with -5 and -10 both end at 0.
    AtLeast("maxCoins", out.maxCoins, out.minCoins, problems);
    AtLeast("powerUpDropCount", out.powerUpDropCount, 0, problems);
    if (out.powerUpDropCount > MaxPowerUpDraws) {
        problems.push_back(Quoted("powerUpDropCount") + " is " + std::to_string(out.powerUpDropCount) +
                           ", above " + std::to_string(MaxPowerUpDraws) + "; using " +
                           std::to_string(MaxPowerUpDraws));
        out.powerUpDropCount = MaxPowerUpDraws;
    }
    // Comes last because it needs the final pool and count. A definition that names neither starts
    // from the default count of 2, so it is reported here and ends with 0 draws.
    if (out.powerUpDropCount > 0 && out.possiblePowerUps.empty()) {
        problems.push_back(Quoted("powerUpDropCount") + " is " + std::to_string(out.powerUpDropCount) +
                           " with no possiblePowerUps; the chest gives no power-ups");
        out.powerUpDropCount = 0;
    }
    return true;
}

}  // namespace game

/*
 * Checks one JSON row, fills a prize from it, and compares prizes field by field. FromJson reads
 * the fields common to both kinds first, then branches on the category. A bad title, icon or
 * weight is only reported, while a bad category, chest name, currency or amount rejects the row.
 */
#include "game/rewards/LuckySpinEntry.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

namespace {

std::string Quoted(const char* key) {
    return std::string("field \"") + key + "\"";
}

// A missing key adds no line; only a key that is present but of the wrong kind does.
template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& out, const char* kind,
               std::vector<std::string>& problems) {
    if (json.contains(key) && !engine::Json::Get(json, key, out))
        problems.push_back(Quoted(key) + " is not " + kind);
}

}  // namespace

bool LuckySpinEntry::FromJson(const nlohmann::json& json, LuckySpinEntry& out,
                              std::vector<std::string>& problems) {
    if (!json.is_object()) {
        problems.push_back("is not an object");
        return false;
    }
    ReadField(json, "title", out.title, "a string", problems);
    ReadField(json, "icon", out.icon, "a string", problems);
    // Without a category a fresh `out` stays a currency prize, and so still needs a type and an
    // amount.
    if (auto it = json.find("category"); it != json.end()) {
        if (auto category = RewardTypeFromJson(*it))
            out.category = *category;
        else {
            problems.push_back(Quoted("category") + " is neither \"Currency\" nor \"Chest\"");
            return false;
        }
    }
    if (json.contains("weight")) {
        float weight = 0;
        if (!engine::Json::Get(json, "weight", weight))
            problems.push_back(Quoted("weight") + " is not a number; kept " + std::to_string(out.weight));
        else
            out.weight = weight;
    }
    // A negative chance would take from the others' share: it counts as never drawn.
    if (out.weight < 0) {
        problems.push_back(Quoted("weight") + " is negative; using 0");
        out.weight = 0;
    }

    // A chest row ends in this branch: its type and amount are never read, so in a fresh `out`
    // they stay Coin and 0.
    if (out.category == RewardType::Chest) {
        if (!engine::Json::Get(json, "chest", out.chestName) || out.chestName.empty()) {
            problems.push_back("a chest prize without a \"chest\" name");
            return false;
        }
        return true;
    }
    std::string type;
    if (!engine::Json::Get(json, "type", type)) {
        problems.push_back("a currency prize without a \"type\"");
        return false;
    }
    bool known = false;
    if (const auto currency = CurrencyTypeFromName(type)) {
        out.type = *currency;
        known = true;
    }
    if (!known) {
        problems.push_back(Quoted("type") + " '" + engine::Log::Escape(type, 40) + "' is not a currency");
        return false;
    }
    // A missing amount is refused here too, since the default of 0 would pay nothing.
    if (!engine::Json::Get(json, "amount", out.amount) || out.amount < 1) {
        problems.push_back(Quoted("amount") + " is not a whole number of at least 1");
        return false;
    }
    return true;
}

// Comparing weights exactly suits the manager's lookup, because a drawn prize is a copy of a
// database entry; two identical slices both resolve to the lower index.
bool LuckySpinEntry::SamePrize(const LuckySpinEntry& other) const {
    return title == other.title && category == other.category && type == other.type &&
           chestName == other.chestName && amount == other.amount && icon == other.icon &&
           weight == other.weight;
}

}  // namespace game

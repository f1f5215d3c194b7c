/*
 * Ties each JSON key to its struct member in one table that reading, writing and both checks walk,
 * so they cover the same fields.
 */
#include "game/economy/EconomyValues.h"

#include "engine/core/Json.h"

namespace game {

namespace {

struct Field {
    const char* key;
    int EconomyValues::*member;
};

// The order here decides the order of written keys and which bad key is reported first. A new
// member needs a row, or it is neither read, written nor checked.
constexpr Field kFields[] = {
    {"version", &EconomyValues::version},
    {"defaultCoins", &EconomyValues::defaultCoins},
    {"defaultHintWord", &EconomyValues::defaultHintWord},
    {"defaultHintKeyboard", &EconomyValues::defaultHintKeyboard},
    {"defaultSkip", &EconomyValues::defaultSkip},
    {"normalChestPrice", &EconomyValues::normalChestPrice},
    {"epicChestPrice", &EconomyValues::epicChestPrice},
    {"freeItemCoins", &EconomyValues::freeItemCoins},
    {"luckySpinPrice", &EconomyValues::luckySpinPrice},
    {"retryPrice", &EconomyValues::retryPrice},
    {"winCoinEachStep", &EconomyValues::winCoinEachStep},
};

}  // namespace

void EconomyValues::ReadJson(const nlohmann::json& json) {
    for (const auto& f : kFields) engine::Json::Get(json, f.key, this->*f.member);
}

void EconomyValues::WriteJson(nlohmann::ordered_json& json) const {
    for (const auto& f : kFields) json[f.key] = this->*f.member;
}

const char* EconomyValues::FirstNegativeAmount() const {
    for (const auto& f : kFields)
        if (f.member != &EconomyValues::version && this->*f.member < 0) return f.key;
    return nullptr;
}

const char* EconomyValues::FirstUnreadableKey(const nlohmann::json& json) {
    // A value that is not an object also gives null, so null alone does not prove the record
    // usable.
    if (!json.is_object()) return nullptr;
    for (const auto& f : kFields) {
        int ignored = 0;
        // Only a key that is present can be unreadable; an absent one is passed over.
        if (json.contains(f.key) && !engine::Json::Get(json, f.key, ignored)) return f.key;
    }
    return nullptr;
}

}  // namespace game

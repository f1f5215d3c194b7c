// The prices and first-run amounts that the built-in asset and the server record share, each
// read and written under its own field name as the JSON key.
#pragma once
#include <nlohmann/json_fwd.hpp>

namespace game {

struct EconomyValues {
    int version = 0;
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

    // Absent keys and values of the wrong type keep their current values.
    void ReadJson(const nlohmann::json& json);
    // Appends the fields in declaration order.
    void WriteJson(nlohmann::ordered_json& json) const;
    // The key of the first amount or price below zero, or null when all can be used. The version
    // is not an amount; every other field is paid out or charged.
    const char* FirstNegativeAmount() const;
    // The first of these keys that `json` holds as anything but a whole number that fits the
    // field (text, a fraction, a list, a number past 32 bits), or null: such a value is no
    // reading of the field, and taking it as absent would set the field to zero.
    static const char* FirstUnreadableKey(const nlohmann::json& json);
};

}  // namespace game

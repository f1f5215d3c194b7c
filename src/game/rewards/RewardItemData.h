// How a currency looks as a chest reward: the icon it shows in the popup and flies with.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/economy/CurrencyType.h"

namespace game {

struct RewardItemData {
    CurrencyType currencyType = CurrencyType::Coin;
    std::string icon;  // sprite name
    std::string displayName;

    // Fills `out` from {"currencyType": "Coin", "icon": "icon_coin", "displayName": "..."}. False
    // (the reason in `problems`) when `json` is not an object or names no known currency: a look
    // that fits no currency would never be used.
    static bool FromJson(const nlohmann::json& json, RewardItemData& out, std::vector<std::string>& problems);
};

}  // namespace game

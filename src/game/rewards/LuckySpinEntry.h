// One prize of the wheel: an amount of one currency, or a chest, with its caption, picture and
// relative chance (weights need not sum to anything).
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/economy/CurrencyType.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/RewardType.h"

namespace game {

struct LuckySpinEntry {
    std::string title;
    RewardType category = RewardType::Currency;
    CurrencyType type = CurrencyType::Coin;
    // The chest by its name in the chest table; chestData is filled from it when the wheel is
    // loaded (LuckySpinDatabase::ResolveChests).
    std::string chestName;
    ChestData chestData;
    int amount = 0;
    std::string icon;  // sprite name
    float weight = 1;

    // Fills `out` from a JSON object: {"title", "category": "Currency"|"Chest", "type": "Coin",
    // "amount", "chest": "normalChest", "icon", "weight"}. Bad fields keep their defaults and add
    // a line to `problems`; false when the row cannot be a prize (not an object, no currency or
    // no chest name, an amount below 1).
    static bool FromJson(const nlohmann::json& json, LuckySpinEntry& out, std::vector<std::string>& problems);

    // Same prize: the authoring fields (the resolved chest follows from its name).
    bool SamePrize(const LuckySpinEntry& other) const;
};

}  // namespace game

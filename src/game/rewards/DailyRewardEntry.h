// One day of the daily reward track: an amount of one currency, or a chest (the amount is still
// shown on its card).
#pragma once
#include <optional>
#include <string>

#include "game/economy/CurrencyType.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/RewardType.h"

namespace game {

struct DailyRewardEntry {
    std::string title;
    RewardType category = RewardType::Currency;
    CurrencyType type = CurrencyType::Coin;
    // The chest named by the track, once found among the chests; none: the day gives nothing.
    std::string chestName;
    std::optional<ChestData> chestData;
    int amount = 0;
    std::string icon;  // sprite name
};

}  // namespace game

// The daily reward track, day 1 first; its length is the number of days before it starts over.
// Read from the authoring data: {"rewards": [{"title": "روز ۱", "category": "Currency",
// "type": "Coin", "amount": 50, "icon": "icon_coin"}, ..., {"category": "Chest", "chest":
// "epicChest", ...}]}; a chest day names a chest of the chest table.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/rewards/ChestData.h"
#include "game/rewards/DailyRewardEntry.h"

namespace game {

struct DailyRewardDatabase {
    static constexpr const char* kAssetPath = "data/daily_rewards.json";

    std::vector<DailyRewardEntry> rewards;

    // Each bad field or row adds a line to `problems`: a row that is not an object, or names no
    // known currency, is left out; a bad amount is 0. False when there is no "rewards" list.
    static bool Read(const nlohmann::json& doc, DailyRewardDatabase& out, std::vector<std::string>& problems);
    // Gives each chest day the chest it names; a name not in `chests` leaves the day without one
    // (said in `problems`). A chest day without an icon of its own shows the closed chest.
    void ResolveChests(const std::vector<ChestData>& chests, std::vector<std::string>& problems);
};

}  // namespace game

/*
 * Turns the daily track's JSON into day entries, in two steps that must run in order. Read fills
 * the list row by row and tolerates bad fields, and ResolveChests then copies into each chest day
 * the chest that its name points to. Neither logs anything: what they find wrong is appended as
 * text to the caller's list.
 */
#include "game/rewards/DailyRewardDatabase.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// The kind is tested first because get_ref throws on a value that is not a string.
std::optional<CurrencyType> CurrencyFromJson(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    return CurrencyTypeFromName(value.get_ref<const std::string&>());
}

std::string Shown(const nlohmann::json& value) {
    return engine::Log::Escape(value.dump(), 40);
}

}  // namespace

bool DailyRewardDatabase::Read(const nlohmann::json& doc, DailyRewardDatabase& out,
                               std::vector<std::string>& problems) {
    // Cleared before the list is looked for, so a false return leaves no days from an earlier
    // read.
    out.rewards.clear();
    const auto rows = doc.find("rewards");
    // find gives end() for a document that is not an object too, so that case ends here as well.
    // An empty list passes and gives a track of no days.
    if (rows == doc.end() || !rows->is_array()) {
        problems.push_back("has no \"rewards\" list");
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& row = (*rows)[i];
        // The number is the row's place in the list. A row left out moves the later ones up: with
        // row 2 dropped, row 3 is reported here as day 3 but becomes day 2 of the track.
        const std::string at = "day " + std::to_string(i + 1);
        if (!row.is_object()) {
            problems.push_back(at + " is not an object; left out");
            continue;
        }
        DailyRewardEntry entry;
        if (row.contains("title") && !engine::Json::Get(row, "title", entry.title))
            problems.push_back(at + ": field \"title\" is not a string; left empty");
        if (row.contains("icon") && !engine::Json::Get(row, "icon", entry.icon))
            problems.push_back(at + ": field \"icon\" is not a string; left empty");
        if (row.contains("amount") && !engine::Json::Get(row, "amount", entry.amount)) {
            problems.push_back(at + ": field \"amount\" is not a 32-bit integer; using 0");
            entry.amount = 0;
        }
        if (entry.amount < 0) {
            // A negative amount would be refused by the balances: the day would give nothing.
            problems.push_back(at + ": field \"amount\" is negative; using 0");
            entry.amount = 0;
        }
        if (row.contains("category")) {
            const std::optional<RewardType> category = RewardTypeFromJson(row["category"]);
            if (!category) {
                problems.push_back(at + ": category " + Shown(row["category"]) + " is unknown; left out");
                continue;
            }
            entry.category = *category;
        }
        // A row without a category keeps the entry's default, Currency, and so must name its type.
        // A chest row without a "chest" field passes silently here with an empty name, which
        // ResolveChests then looks up.
        if (entry.category == RewardType::Currency) {
            const std::optional<CurrencyType> type =
                row.contains("type") ? CurrencyFromJson(row["type"]) : std::optional<CurrencyType>{};
            if (!type) {
                problems.push_back(at + " names no currency (" +
                                   (row.contains("type") ? Shown(row["type"]) : "none") + "); left out");
                continue;
            }
            entry.type = *type;
        } else if (row.contains("chest") && !engine::Json::Get(row, "chest", entry.chestName)) {
            problems.push_back(at + ": field \"chest\" is not a string; the day has no chest");
        }
        out.rewards.push_back(std::move(entry));
    }
    return true;
}

void DailyRewardDatabase::ResolveChests(const std::vector<ChestData>& chests,
                                        std::vector<std::string>& problems) {
    for (size_t i = 0; i < rewards.size(); ++i) {
        DailyRewardEntry& entry = rewards[i];
        if (entry.category != RewardType::Chest) continue;
        // Dropped first, so resolving again with another table keeps no chest from the last one.
        entry.chestData.reset();
        // The loop runs to the end, so of two chests with the same name the later one is taken.
        for (const ChestData& chest : chests)
            if (chest.chestName == entry.chestName) entry.chestData = chest;
        if (!entry.chestData)
            problems.push_back("day " + std::to_string(i + 1) + " names the chest \"" +
                               engine::Log::Escape(entry.chestName, 40) +
                               "\", which is not in the chest table");
        else if (entry.icon.empty())
            entry.icon = entry.chestData->closedSprite;
    }
}

}  // namespace game

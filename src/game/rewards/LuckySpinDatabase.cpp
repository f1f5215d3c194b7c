/*
 * Turns the wheel's JSON into prizes in two passes: Read keeps the rows that parse, then
 * ResolveChests fills in each chest prize's data or drops the prize. Both keep the order of the
 * survivors and append to `problems` without clearing it.
 */
#include "game/rewards/LuckySpinDatabase.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

bool LuckySpinDatabase::Read(const nlohmann::json& doc, LuckySpinDatabase& out,
                             std::vector<std::string>& problems) {
    out.entries.clear();
    const auto rows = doc.find("entries");
    if (rows == doc.end() || !rows->is_array()) {
        problems.push_back("has no \"entries\" list");
        return false;
    }
    // The number in a message is the row's place in the JSON, not its slice: when row 1 of rows 0
    // to 2 is left out, row 2 becomes slice 1.
    for (size_t i = 0; i < rows->size(); ++i) {
        LuckySpinEntry entry;
        std::vector<std::string> own;
        const bool usable = LuckySpinEntry::FromJson((*rows)[i], entry, own);
        const std::string at = "entry " + std::to_string(i);
        for (const auto& p : own) problems.push_back(at + ": " += p);
        if (!usable) {
            problems.push_back(at + " is no prize; left out");
            continue;
        }
        out.entries.push_back(std::move(entry));
    }
    return true;
}

void LuckySpinDatabase::ResolveChests(const std::vector<ChestData>& chests,
                                      std::vector<std::string>& problems) {
    std::vector<LuckySpinEntry> kept;
    for (LuckySpinEntry& entry : entries) {
        if (entry.category == RewardType::Chest) {
            const ChestData* found = nullptr;
            // The search runs to the end, so of two chests with the same name the later one is
            // used.
            for (const ChestData& chest : chests)
                if (chest.chestName == entry.chestName) found = &chest;
            if (!found) {
                problems.push_back("the prize '" + engine::Log::Escape(entry.title, 40) +
                                   "' names the chest '" + engine::Log::Escape(entry.chestName, 40) +
                                   "', which is not in the chest table; left out");
                continue;
            }
            entry.chestData = *found;
        }
        kept.push_back(std::move(entry));
    }
    entries = std::move(kept);
}

}  // namespace game

// The wheel's prizes in wheel order, slice 0 first, as the authoring data gives them.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/rewards/ChestData.h"
#include "game/rewards/LuckySpinEntry.h"

namespace game {

struct LuckySpinDatabase {
    static constexpr const char* kAssetPath = "data/wheel.json";

    std::vector<LuckySpinEntry> entries;

    // {"entries": [...]} (LuckySpinEntry::FromJson); a row that is no prize is left out with a
    // line in `problems`. False when there is no list.
    static bool Read(const nlohmann::json& doc, LuckySpinDatabase& out, std::vector<std::string>& problems);
    // Gives each chest prize the chest its name names; a prize whose chest is not in `chests`
    // is left out (it could never be granted), with a line in `problems`.
    void ResolveChests(const std::vector<ChestData>& chests, std::vector<std::string>& problems);
};

}  // namespace game

/*
 * Reads a currency's look from JSON. The object and its currency are checked before anything is
 * written to the output, while faulty optional texts are only reported.
 */
#include "game/rewards/RewardItemData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

namespace {}  // namespace

bool RewardItemData::FromJson(const nlohmann::json& json, RewardItemData& out,
                              std::vector<std::string>& problems) {
    if (!json.is_object()) {
        problems.push_back("is not an object");
        return false;
    }
    // A missing field, one that is not a string and an unknown name all leave known empty and end
    // in the same refusal.
    const auto type = json.find("currencyType");
    std::optional<CurrencyType> known;
    if (type != json.end() && type->is_string())
        known = CurrencyTypeFromName(type->get_ref<const std::string&>());
    if (!known) {
        const std::string shown = type == json.end() ? "none" : engine::Log::Escape(type->dump(), 40);
        problems.push_back("field \"currencyType\" (" + shown + ") is not a currency");
        return false;
    }
    // From here on the look is usable: a bad icon or display name adds a problem but still returns
    // true.
    out.currencyType = *known;
    if (json.contains("icon") && !engine::Json::Get(json, "icon", out.icon))
        problems.push_back("field \"icon\" is not a string; kept \"" + engine::Log::Escape(out.icon, 40) +
                           "\"");
    if (json.contains("displayName") && !engine::Json::Get(json, "displayName", out.displayName))
        problems.push_back("field \"displayName\" is not a string; kept it empty");
    return true;
}

}  // namespace game

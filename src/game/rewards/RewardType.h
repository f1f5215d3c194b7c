// What a daily reward or a wheel prize is: an amount of one currency, or a chest.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace game {

enum class RewardType : int32_t { Currency = 0, Chest = 1 };

// Authoring data names the kind ("Currency", "Chest") or gives its number (0, 1).
inline std::optional<RewardType> RewardTypeFromJson(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (name == "Currency") return RewardType::Currency;
        if (name == "Chest") return RewardType::Chest;
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n == 0) return RewardType::Currency;
        if (n == 1) return RewardType::Chest;
    }
    return std::nullopt;
}

}  // namespace game

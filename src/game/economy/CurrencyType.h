// The four currencies of the game; balances change only through CurrencyManager.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class CurrencyType : int32_t { Coin = 0, HintWord = 1, HintKeyboard = 2, Skip = 3 };

// The names authoring data give the currencies ("Coin", "HintWord", "HintKeyboard", "Skip").
inline std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name) {
    constexpr struct {
        std::string_view name;
        CurrencyType type;
    } kNames[] = {{"Coin", CurrencyType::Coin},
                  {"HintWord", CurrencyType::HintWord},
                  {"HintKeyboard", CurrencyType::HintKeyboard},
                  {"Skip", CurrencyType::Skip}};
    for (const auto& n : kNames)
        if (n.name == name) return n.type;
    return std::nullopt;
}

}  // namespace game

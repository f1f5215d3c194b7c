// The four currencies of the game; balances change only through CurrencyManager.
#pragma once
#include <cstdint>

namespace game {

enum class CurrencyType : int32_t { Coin = 0, HintWord = 1, HintKeyboard = 2, Skip = 3 };

}  // namespace game

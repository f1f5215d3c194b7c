// Fills the shop page: its currency counters, the two chest offers, the free-coins offer and the
// daily reward button. The chests come from data/chests.json by name.
//
// Objects it makes under the page (ShopPageUI on it):
//   Wallet/Currencies/Coin, HintWord, HintKeyboard, Skip   the page's counters (CurrencyPage)
//   NormalChest, EpicChest        cards, each with Name, Icon, Info, Price (PriceTag) and Buy
//   FreeCoins                     the free-coins button (FreeCoinButton) with Heading, Coin,
//                                 Amount, Watch (Watch/Video) and Timer (CountdownLabel)
//   DailyRewardButton             opens the daily reward page
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/rewards/ChestData.h"

namespace game {

class ShopPageUI;

class ShopPageBuilder {
public:
    static constexpr const char* NormalChestName = "normalChest";
    static constexpr const char* EpicChestName = "epicChest";

    static ShopPageUI* Build(engine::GameObject* page);
    // The chest of that name among `chests`; a safe stand-in (with a warning) when none has it.
    static ChestData ChestNamed(const std::vector<ChestData>& chests, const char* name);
};

}  // namespace game

// The shop page: sells the two chests for coins at the active configuration's prices, says how
// many random items each holds, and opens the daily reward page. A page with its own counters
// (CurrencyPage), so what a bought chest gives flies to a counter on it.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyPage.h"
#include "game/rewards/ChestData.h"
#include "game/ui/PriceTag.h"

namespace game {

class ShopPageUI : public CurrencyPage {
public:
    static constexpr const char* NotEnoughCoinsMessage = "سکه کافی نیست";
    // "Holds {0} random items": the chest's power-up draws; its coins are not counted.
    static constexpr const char* InfoFormat = "شامل {0} آیتم تصادفی";

    // Set by the scene builder.
    engine::Ref<engine::Button> dailyRewardButton;
    ChestData normalChest;
    int normalChestPrice = 0;  // replaced at start by the active configuration's
    engine::Ref<PriceTag> normalChestPriceTxt;
    engine::Ref<engine::Text> normalChestInfoTxt;
    engine::Ref<engine::Button> buyNormalChestBtn;
    ChestData epicChest;
    int epicChestPrice = 0;
    engine::Ref<PriceTag> epicChestPriceTxt;
    engine::Ref<engine::Text> epicChestInfoTxt;
    engine::Ref<engine::Button> buyEpicChestBtn;

    // Spends `price` coins and grants the chest, in one save; short of coins, the refusal and
    // nothing taken. While a chest is on screen it sells nothing (a second tap of a double tap).
    void BuyChest(const ChestData& chestToSell, int price);

    void OnBuyNormalChest();
    void OnBuyEpicChest();
    void OnDailyReward();

    static std::string InfoLine(const ChestData& chest);

protected:
    void Start() override;
    void OnShown() override;
    void OnHidden() override;
    void OnDestroy() override;

private:
    // The tags' colours follow the balance.
    void RedrawPrices();

    engine::Subscription currencyChanged;
};

}  // namespace game

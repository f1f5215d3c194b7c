#include "game/shell/ShopPageUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/rewards/ChestPopupController.h"
#include "game/services/AudioManager.h"
#include "game/services/HPopupPool.h"
#include "game/shell/PageManager.h"

namespace game {

std::string ShopPageUI::InfoLine(const ChestData& chest) {
    // What a roll really draws: never below none, never above its cap.
    const int draws = std::clamp(chest.powerUpDropCount, 0, ChestData::MaxPowerUpDraws);
    std::string line = InfoFormat;
    line.replace(line.find("{0}"), 3, std::to_string(draws));
    return line;
}

void ShopPageUI::Start() {
    // Read once: a configuration fetched later does not reach a page already built.
    if (ConfigManager* config = ConfigManager::Instance.Get()) {
        const GameEconomyConfigSO& economy = config->GetActiveConfig();
        normalChestPrice = economy.normalChestPrice;
        epicChestPrice = economy.epicChestPrice;
    }
    RedrawPrices();
    if (engine::Text* info = normalChestInfoTxt.Get()) info->SetText(InfoLine(normalChest));
    if (engine::Text* info = epicChestInfoTxt.Get()) info->SetText(InfoLine(epicChest));
}

void ShopPageUI::OnShown() {
    if (CurrencyManager* currencies = CurrencyManager::Instance.Get())
        currencyChanged = currencies->OnCurrencyChanged.Subscribe(this, &ShopPageUI::RedrawPrices);
    RedrawPrices();
}

void ShopPageUI::OnHidden() {
    currencyChanged.Reset();
}

void ShopPageUI::OnDestroy() {
    currencyChanged.Reset();
}

void ShopPageUI::RedrawPrices() {
    const int coins = CurrencyManager::Instance ? CurrencyManager::Instance->Coins() : 0;
    if (PriceTag* tag = normalChestPriceTxt.Get()) tag->Show(normalChestPrice, coins);
    if (PriceTag* tag = epicChestPriceTxt.Get()) tag->Show(epicChestPrice, coins);
}

void ShopPageUI::BuyChest(const ChestData& chestToSell, int price) {
    ChestPopupController* chests = ChestPopupController::Instance.Get();
    CurrencyManager* currencies = CurrencyManager::Instance.Get();
    if (!chests || !currencies) {
        // Nothing to grant the chest with: taking the coins would lose them.
        engine::Log::Warning("ShopPageUI: no chest popup or currency service; nothing is sold");
        return;
    }
    // The popup covers the page from the first tap on; a second tap in the same moment buys nothing.
    if (chests->State() != PopupState::Hidden) return;
    bool bought = false;
    {
        // The coins paid and the chest rolled are one save.
        engine::Preferences::Batch batch;
        bought = currencies->Spend(CurrencyType::Coin, price);
        if (bought) chests->GiveChest(chestToSell);
    }
    if (!bought) HPopupPool::Refuse(NotEnoughCoinsMessage);
}

void ShopPageUI::OnBuyNormalChest() {
    BuyChest(normalChest, normalChestPrice);
}

void ShopPageUI::OnBuyEpicChest() {
    BuyChest(epicChest, epicChestPrice);
}

void ShopPageUI::OnDailyReward() {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::Click);
    if (PageManager::Instance) PageManager::Instance->Show(PageType::DailyReward, false);
}

}  // namespace game

/*
 * Shows one chest reward as an icon and an amount label, skipping whichever of the two references
 * is missing in the popup.
 */
#include "game/rewards/RewardItemUI.h"

#include <string>

namespace game {

std::string RewardItemUI::AmountLabel(int amount) {
    return "x" + std::to_string(amount);
}

void RewardItemUI::Setup(const RewardItemData& data, int amount) {
    if (engine::Image* icon = iconImage.Get()) icon->SetSprite(data.icon);
    if (engine::RtlText* text = amountText.Get()) {
        text->SetPreserveNumbers(true);
        text->SetText(AmountLabel(amount));
    }
}

}  // namespace game

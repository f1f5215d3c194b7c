/*
 * Fills one wheel slice from a prize entry, skipping each reference that is missing. The amount
 * text is set even for a chest, whose amount group is then hidden.
 */
#include "game/rewards/LuckySpinSliceUI.h"

#include <string>

#include "engine/core/GameObject.h"

namespace game {

void LuckySpinSliceUI::Setup(const LuckySpinEntry& entry) {
    if (engine::RtlText* title = titleText.Get()) title->SetText(entry.title);
    if (engine::RtlText* amount = rewardAmountText.Get()) amount->SetText(std::to_string(entry.amount));
    // A chest has no amount to show.
    if (engine::GameObject* group = amountGroup.Get())
        group->SetActive(entry.category == RewardType::Currency);
    if (engine::Image* icon = rewardIcon.Get()) icon->SetSprite(entry.icon);
}

}  // namespace game

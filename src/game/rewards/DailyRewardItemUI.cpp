/*
 * Shows one day of the track and passes a tap on its button to the manager. The card never works
 * out its own state: the page calls Setup with it, again after each claim, and a tap changes
 * nothing here but the button.
 */
#include "game/rewards/DailyRewardItemUI.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/Theme.h"

namespace game {

// When both flags are false the day is still locked: normal pictures and the claim text, but a
// dead button in its disabled face.
void DailyRewardItemUI::Setup(const DailyRewardEntry& entry, bool isClaimed, bool canClaimToday) {
    claimed = isClaimed;
    const auto look = isClaimed ? engine::Image::Material::Grey : engine::Image::Material::Normal;
    if (engine::Text* title = titleText.Get()) title->SetText(entry.title);
    if (engine::Text* amount = rewardAmountText.Get())
        RtlTextHelper::SetLtrTimer(amount, std::to_string(entry.amount));
    if (engine::Image* icon = rewardIcon.Get()) {
        icon->SetSprite(entry.icon);
        icon->SetMaterial(look);
    }
    if (engine::Image* frame = frameImage.Get()) frame->SetMaterial(look);
    if (engine::Button* button = claimButton.Get()) {
        button->SetInteractable(canClaimToday);
        const ButtonStyle& style =
            canClaimToday ? Theme::DayClaimButton : Theme::Disabled(Theme::DayClaimButton);
        if (auto* face = button->GetGameObject()->GetComponent<engine::Image>())
            face->SetSprite(style.face.sprite);
    }
    if (engine::Text* label = claimLabel.Get()) label->SetText(isClaimed ? ClaimedText : ClaimText);
}

void DailyRewardItemUI::OnClickClaim() {
    engine::Button* button = claimButton.Get();
    // Off before anything else: a second tap in the same frame finds it dead.
    if (button) {
        if (!button->IsInteractable()) return;
        // Setup is what turns the button on again, at the page's next Refresh.
        button->SetInteractable(false);
    }
    DailyRewardManager* manager = DailyRewardManager::Instance.Get();
    if (!manager) return;
    engine::Image* icon = rewardIcon.Get();
    const engine::Vector3 start = icon ? icon->GetRectTransform()->GetPosition() : engine::Vector3{};
    // No day is passed: the manager gives its own current day, so this relies on Setup having made
    // only that day's button live.
    manager->ClaimReward(start, icon ? icon->GetSprite() : nullptr);
}

}  // namespace game

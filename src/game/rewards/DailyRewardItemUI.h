// The card of one day of the daily reward track: its title, amount and picture, greyed once
// claimed, with a claim button that is live only on the day a claim is possible.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/DailyRewardEntry.h"

namespace game {

class DailyRewardItemUI : public engine::Behaviour {
public:
    static constexpr const char* ClaimText = "دریافت";
    static constexpr const char* ClaimedText = "دریافت شد";

    // Set by the page's template.
    engine::Ref<engine::Image> frameImage;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> claimLabel;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<engine::Image> rewardIcon;

    void Setup(const DailyRewardEntry& entry, bool isClaimed, bool canClaimToday);
    // The claim button's handler, wired once by the template.
    void OnClickClaim();

    bool IsClaimed() const { return claimed; }

private:
    bool claimed = false;
};

}  // namespace game

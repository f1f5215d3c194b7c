// One slice of the wheel: the prize's picture, and its amount (a currency) or caption (a chest).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/rewards/LuckySpinEntry.h"

namespace game {

class LuckySpinSliceUI : public engine::Behaviour {
public:
    // Each may be missing.
    engine::Ref<engine::RtlText> titleText;
    engine::Ref<engine::RtlText> rewardAmountText;
    engine::Ref<engine::Image> rewardIcon;
    // What the amount sits on (its tag), hidden with it for a chest.
    engine::Ref<engine::GameObject> amountGroup;

    void Setup(const LuckySpinEntry& entry);
};

}  // namespace game

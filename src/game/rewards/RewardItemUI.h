// One reward shown in the chest popup: the currency's icon and its amount as "x120".
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/rewards/RewardItemData.h"

namespace game {

class RewardItemUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::RtlText> amountText;

    void Setup(const RewardItemData& data, int amount);
    // "x" and the amount in ASCII digits.
    static std::string AmountLabel(int amount);
};

}  // namespace game

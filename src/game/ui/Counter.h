// A number with its icon at the right (coins, gems, a level): what the toolkit's counter
// builder makes. Digits stay Latin and in order, as the game writes balances.
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"

namespace game {

class Counter : public engine::Behaviour {
public:
    engine::Ref<engine::RtlText> value;
    engine::Ref<engine::Image> icon;

    void SetValue(int64_t n);
};

}  // namespace game

// A small red disc on a corner of its parent: with a count (a power-up's balance) or as a plain
// dot that says something waits (a reward to claim).
//
// Objects it makes: NAME (the disc) and, for a count, NAME/Value.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RtlText.h"
#include "game/ui/Theme.h"

namespace game {

class Badge : public engine::Behaviour {
public:
    enum class Corner { TopRight, TopLeft, BottomRight, BottomLeft };
    static constexpr float CountSize = 50;
    static constexpr float DotSize = 30;

    // Null for a dot. Digits stay Latin and in order.
    engine::Ref<engine::RtlText> value;

    // Its edges `inset` inside the corner's two edges of `parent`.
    static Badge* Count(engine::GameObject* parent, const std::string& name, Corner corner,
                        float size = CountSize, float inset = 4, const TextStyle& style = Theme::BadgeCount);
    static Badge* Dot(engine::GameObject* parent, const std::string& name, Corner corner,
                      float size = DotSize, float inset = 4);

    void SetCount(int64_t n);
    void SetShown(bool shown);

private:
    static Badge* Make(engine::GameObject* parent, const std::string& name, Corner corner, float size,
                       float inset);
};

}  // namespace game

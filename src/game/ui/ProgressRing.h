// A ring that fills clockwise from twelve o'clock as progress goes from 0 to 1, over a dim track
// (the win-streak button's progress).
//
// Objects it makes: NAME, NAME/Track, NAME/Fill.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/Theme.h"

namespace game {

class ProgressRing : public engine::Behaviour {
public:
    engine::Ref<engine::Image> track;
    engine::Ref<engine::Image> fill;

    // Centred in `parent`, `diameter` across.
    static ProgressRing* Build(engine::GameObject* parent, const std::string& name, float diameter,
                               engine::Color colour = Theme::RingFill,
                               engine::Color trackColour = Theme::RingTrack);

    // Clamped to 0..1; not a number counts as 0.
    void SetProgress(float amount);
    // `done` of `target`: 0 when the target is below 1, full at or past it.
    void SetProgress(int done, int target);
    float Progress() const;
};

}  // namespace game

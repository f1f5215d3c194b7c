// The easing curves a tween can follow, and their evaluation. Every curve maps 0 to 0 and 1 to 1
// exactly, so a tween's last frame lands on its end value whatever the curve.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    static constexpr float DefaultOvershoot = 1.70158f;
    // t is clamped to [0, 1]. `overshoot` only shapes the Back curves.
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
};

}  // namespace engine

// A tween that hands its linear progress to a function: paths, shakes and punches build their
// own shape at start and apply the ease themselves (per segment or on the whole).
#pragma once
#include <functional>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class ProgressTweener : public TweenCore {
public:
    // `apply` gets t in [0, 1] (already reversed on yoyo loops); t == 1 means the exact end.
    using Apply = std::function<void(const TweenCore& self, float t)>;
    ProgressTweener(std::function<void()> startup, Apply apply, double seconds)
        : onStartup(std::move(startup)), apply(std::move(apply)) {
        duration = seconds;
    }

protected:
    void Startup() override {
        if (onStartup) onStartup();
        ready = true;
    }
    void Render(int loop, double position) override {
        if (!ready || TargetDead()) return;
        double t = duration > 0 ? position / duration : 1.0;
        if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
        apply(*this, static_cast<float>(t < 0 ? 0 : (t > 1 ? 1 : t)));
    }

private:
    std::function<void()> onStartup;
    Apply apply;
    bool ready = false;
};

}  // namespace engine::detail

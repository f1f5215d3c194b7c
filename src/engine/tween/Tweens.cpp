/*
 * Builds the tweens that the rest of the engine asks for and hands each one to TweenManager. A
 * factory checks its accessors, wraps them in a tweener and registers it; where a needed accessor
 * is missing it warns and returns an empty Tween. Paths, shakes and punches can't know their start
 * value at creation, so a startup closure works it out later and leaves it in a shared_ptr that
 * the per-frame closure reads. The kill, pause, resume and query calls at the end just forward to
 * TweenManager.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/ProgressTweener.h"
#include "engine/tween/SequenceTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOscillation.h"
#include "engine/tween/ValueTweener.h"

namespace engine {
namespace {

// The negated test catches NaN as well as negative values, and isfinite catches infinity, so -1,
// NaN and infinity all become 0. A value tween with duration 0 goes straight to its end.
double CheckDuration(float d) {
    if (!(d >= 0) || !std::isfinite(d)) {
        Log::Warning("Tween: duration must be finite and non-negative; using 0");
        return 0;
    }
    return d;
}

// Add has to come first: once core has been moved into the handle it is null.
Tween Register(std::shared_ptr<detail::TweenCore> core) {
    TweenManager::Add(core);
    return Tween(std::move(core));
}

// Nothing to show: a delay and an OnComplete.
class CallTweener : public detail::TweenCore {
protected:
    void Render(int, double) override {}
};

}  // namespace

namespace detail {
// The template body lives in this source file, so other files can link only against the types
// instantiated below. A type added to TweenValue needs its own line there.
template <TweenValue T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    if (!getter || !setter) {
        Log::Warning("Tween: a value tween needs both a getter and a setter");
        return Tween();
    }
    return Register(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end,
                                                      CheckDuration(duration)));
}
template Tween MakeValueTween<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween MakeValueTween<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween MakeValueTween<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                       float);
template Tween MakeValueTween<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                       float);
template Tween MakeValueTween<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>,
                                          Quaternion, float);
template Tween MakeValueTween<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
}  // namespace detail

namespace Tweens {

// The getter just returns `from`, so the start doesn't depend on any target. A missing setter is
// caught in MakeValueTween.
Tween Float(float from, float to, float duration, std::function<void(float)> setter) {
    return detail::MakeValueTween<float>([from] { return from; }, std::move(setter), to, duration);
}

// Counting from 0 to 10, an eased progress of 0.26 gives 2.6 and the setter receives 3.
Tween Int(int from, int to, float duration, std::function<void(int)> setter) {
    return detail::MakeValueTween<int>([from] { return from; }, std::move(setter), to, duration);
}

Tween ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
              float duration) {
    // Checked here because the lambdas built below are never empty, so the test in MakeValueTween
    // would pass and the missing function would be called later.
    if (!getter || !setter) {
        Log::Warning("Tween: a rotation tween needs both a getter and a setter");
        return Tween();
    }
    // Start angles in (-180, 180], so an element tilted by -30 turning to 0 goes back 30 degrees
    // rather than 330 forward; ends are taken literally, so 360 is a full turn.
    auto signedAngles = [g = std::move(getter)] {
        Vector3 e = g().EulerAngles();
        // 330 becomes -30, while 180 stays as it is.
        auto wrap = [](float a) { return a > 180.f ? a - 360.f : a; };
        return Vector3{wrap(e.x), wrap(e.y), wrap(e.z)};
    };
    // Runs as a Vector3 tween, so each axis blends on its own and a relative end is added angle by
    // angle.
    return detail::MakeValueTween<Vector3>(
        std::move(signedAngles), [s = std::move(setter)](Vector3 e) { s(Quaternion::Euler(e)); }, endEuler,
        duration);
}

Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
           std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!getter || !setter) {
        Log::Warning("Tween: a path tween needs both a getter and a setter");
        return Tween();
    }
    // Only a warning: the path then holds just the start point, and Evaluate returns that for any
    // progress.
    if (waypoints.empty()) Log::Warning("Tween: a path with no waypoints stays where it is");
    // Empty until startup assigns the real path; apply holds the same pointer and so sees the
    // result.
    auto path = std::make_shared<TweenPath>();
    auto startup = [path, getter = std::move(getter), waypoints = std::move(waypoints), type, resolution] {
        std::vector<Vector3> pts;
        pts.reserve(waypoints.size() + 1);
        // The current value becomes point 0, so n waypoints make n segments.
        pts.push_back(getter());
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        *path = TweenPath(std::move(pts), type, resolution);
    };
    auto apply = [path, setter = std::move(setter)](const detail::TweenCore& self, float t) {
        // Evaluate stops at both ends of the path, so an ease that overshoots, such as Back, waits
        // at the last point instead of running past it.
        setter(path->Evaluate(self.EaseValue(t)));
    };
    return Register(std::make_shared<detail::ProgressTweener>(std::move(startup), std::move(apply),
                                                              CheckDuration(duration)));
}

namespace {
// Written once by startup, then read on each frame by apply.
struct Oscillation {
    Vector3 base;
    std::vector<Vector3> keys;
};

// Shared by Shake and Punch, which differ only in makeKeys. The base is whatever the target holds
// at startup, even if another tween is moving it at that moment.
Tween OscillationTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       std::function<std::vector<Vector3>()> makeKeys) {
    if (!getter || !setter) {
        Log::Warning("Tween: a shake or punch needs both a getter and a setter");
        return Tween();
    }
    auto state = std::make_shared<Oscillation>();
    auto startup = [state, getter = std::move(getter), makeKeys = std::move(makeKeys)] {
        state->base = getter();
        state->keys = makeKeys();
    };
    auto apply = [state, setter = std::move(setter)](const detail::TweenCore& self, float t) {
        // The last frame writes the start value itself, not start + a rounded zero.
        if (t >= 1)
            setter(state->base);
        else
            setter(state->base + TweenOscillation::Evaluate(state->keys, t, self));
    };
    return Register(std::make_shared<detail::ProgressTweener>(std::move(startup), std::move(apply),
                                                              CheckDuration(duration)));
}
}  // namespace

Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
            Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Runs at startup, so the random numbers are drawn when the shake starts, not when it is
    // created. With a fixed seed, the order in which shakes start therefore matters.
    return OscillationTween(std::move(getter), std::move(setter), duration, [=] {
        return TweenOscillation::Shake(TweenManager::Random(), duration, strength, vibrato, randomness,
                                       fadeOut);
    });
}

Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
            float duration, int vibrato, float elasticity) {
    // The keys come from the arguments alone; unlike Shake, no random source is passed in.
    return OscillationTween(std::move(getter), std::move(setter), duration,
                            [=] { return TweenOscillation::Punch(punch, duration, vibrato, elasticity); });
}

// Registers by hand because Register returns a plain Tween, and callers need a TweenSequence to
// build on.
TweenSequence Sequence() {
    auto core = std::make_shared<detail::SequenceTweener>();
    TweenManager::Add(core);
    return TweenSequence(std::move(core));
}

Tween DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
    auto core = std::make_shared<CallTweener>();
    // Delay, clock and callback are all set before Register, so the manager receives a fully
    // configured tween.
    core->SetDelay(delay);
    core->unscaled = unscaledTime;
    core->onComplete = std::move(fn);
    return Register(std::move(core));
}

// The target is compared as an address, so pass the same pointer the tween was keyed on.
int Kill(const void* target, bool complete) {
    return TweenManager::Kill(target, complete);
}
int KillAll(bool complete) {
    return TweenManager::KillAll(complete);
}
int KillTree(GameObject* root, bool complete) {
    return TweenManager::KillTree(root, complete);
}
int PauseTree(GameObject* root) {
    return TweenManager::PauseTree(root);
}
int ResumeTree(GameObject* root) {
    return TweenManager::ResumeTree(root);
}
// Asks for a count and reduces it to yes or no; it changes nothing.
bool IsTweening(const void* target) {
    return TweenManager::Count(target) > 0;
}
void SetRandomSeed(uint32_t seed) {
    TweenManager::SetRandomSeed(seed);
}

}  // namespace Tweens
}  // namespace engine

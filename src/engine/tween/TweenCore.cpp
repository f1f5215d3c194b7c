/*
 * Moves a tween along one clock: the delay first, then the loop steps end to end. Advance locks
 * the settings, spends the delay, reads start values through Startup, then renders step by step
 * and fires callbacks. Complete is the same walk with infinite time, and Kill can run it first.
 * RenderAt works from a given time alone and leaves the clock untouched. Callbacks may re-enter
 * any of this, so an outer Advance checks epoch and killed to know when to stop.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void TweenCore::SetEase(Ease e, float s) {
    ease = e;
    overshoot = s;
    customEase = nullptr;
}

void TweenCore::SetCustomEase(std::function<float(float)> fn) {
    customEase = std::move(fn);
}

void TweenCore::SetLoops(int count, LoopType type) {
    if (locked && parent) {
        Log::Warning("Tween: loops of a tween inside a running sequence can't change");
        return;
    }
    if (count == 0 || count < -1) {
        Log::Warning("Tween: loop count " + std::to_string(count) + " is invalid; using 1");
        count = 1;
    }
    loops = count;
    loopType = type;
}

void TweenCore::SetDelay(float seconds) {
    if (locked) {
        Log::Warning("Tween: delay can't change once the tween is running");
        return;
    }
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Warning("Tween: delay must be a finite, non-negative number of seconds; using 0");
        seconds = 0;
    }
    delay = seconds;
}

void TweenCore::SetTarget(const void* key, ObjectHandle alive) {
    targetKey = key;
    targetHandle = alive;
    // With no handle TargetDead stays false, so the tween isn't tied to an object's lifetime.
    hasHandle = alive.index != 0;
}

void TweenCore::SetRelative(bool) {
    Log::Warning("Tween: SetRelative only applies to value tweens");
}

void TweenCore::MakeFrom() {
    Log::Warning("Tween: From only applies to value tweens");
}

float TweenCore::EaseValue(float t) const {
    if (customEase) {
        if (!(t > 0)) return 0;
        if (t >= 1) return 1;
        return customEase(t);
    }
    return Easing::Evaluate(ease, t, overshoot);
}

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

void TweenCore::Lock() {
    if (locked) return;
    locked = true;
    if (loops < 0 && duration <= 0) {
        // An endless loop of nothing would never give control back.
        Log::Warning("Tween: an endless loop needs a positive duration; playing once");
        loops = 1;
    }
}

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn || TargetDead()) return;
    // A copy, so a callback may replace itself (or drop the last handle) while it runs.
    auto copy = fn;
    copy();
}

double TweenCore::Advance(double dt) {
    if (killed || complete) return dt;
    if (!locked) Lock();
    if (!(dt > 0)) dt = 0;
    // A nested Advance or a Rewind bumps epoch again, so a mismatch after a callback means the
    // locals here are stale.
    const uint32_t mine = ++epoch;
    const double target = elapsed + dt;

    if (!delayDone) {
        if (target < delay - kEpsilon) {
            elapsed = target;
            return 0;
        }
        elapsed = delay;
        delayDone = true;
        // Still true after Rewind, so a replay waits out the delay again but keeps its start
        // values and doesn't repeat OnStart.
        if (!initialized) {
            initialized = true;
            if (!TargetDead()) Startup();
            if (Interrupted(mine)) return 0;
            Fire(onStart);
            if (Interrupted(mine)) return 0;
        }
    }

    // One pass per loop step crossed: each step takes what it needs and hands the rest on.
    while (true) {
        // Derived from the loop count, not summed, so rounding doesn't build up. With no delay,
        // duration 1 and 3 loops, going from 0.8 by 1.5 gives target 2.3: steps end at 1 and 2,
        // then loop 2 renders at 0.3.
        const double stepStart = delay + static_cast<double>(completedLoops) * duration;
        const double stepEnd = stepStart + duration;
        if (target < stepEnd - kEpsilon) {
            elapsed = target;
            Render(completedLoops, target > stepStart ? target - stepStart : 0.0);
            if (Interrupted(mine)) return 0;
            if (!holdUpdate) Fire(onUpdate);
            return 0;
        }
        const int loop = completedLoops++;
        elapsed = stepEnd;
        const bool last = loops >= 0 && completedLoops >= loops;
        // Set before Render and the callbacks, so a Complete or Advance called from one of them
        // returns at once.
        if (last) complete = true;
        Render(loop, duration);
        if (Interrupted(mine)) return 0;
        if (last) {
            Fire(onUpdate);
            if (Interrupted(mine)) return 0;
            Fire(onStepComplete);
            if (Interrupted(mine)) return 0;
            Fire(onComplete);
            return target > stepEnd ? target - stepEnd : 0.0;
        }
        Fire(onStepComplete);
        if (Interrupted(mine)) return 0;
        // A pause made in OnStepComplete holds the clock on the step boundary and drops the rest
        // of dt; Complete runs on regardless.
        if (!playing && !completing) return 0;
    }
}

void TweenCore::Complete() {
    if (killed || complete) return;
    if (!locked) Lock();
    // The infinite Advance below ends only at a last step, so an endless tween is given one here.
    if (loops < 0) loops = completedLoops + 1;
    completing = true;
    Advance(std::numeric_limits<double>::infinity());
    completing = false;
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (TargetDead()) {
        KillQuietly();
        return;
    }
    if (completeFirst && !complete) {
        Complete();
        // A callback during Complete may have killed it already; going on would fire OnKill twice.
        if (killed) return;
    }
    killed = true;
    Fire(onKill);
    KillNested(false);
}

void TweenCore::KillQuietly() {
    if (killed) return;
    killed = true;
    KillNested(true);
}

void TweenCore::Rewind() {
    ++epoch;
    elapsed = 0;
    completedLoops = 0;
    delayDone = false;
    complete = false;
}

void TweenCore::RenderAt(double fullTime) {
    if (!initialized || TargetDead()) return;
    const double p = fullTime > delay ? fullTime - delay : 0.0;
    const int lastLoop = loops < 0 ? std::numeric_limits<int>::max() : loops - 1;
    if (duration <= 0) {
        const bool reached = fullTime >= delay;
        RenderStatic(reached ? lastLoop : 0, reached ? duration : 0.0);
        return;
    }
    const double k = std::floor(p / duration);
    // Compared as double because a huge k wouldn't fit an int. With duration 2, 3 loops and no
    // delay, time 6 gives k = 3, so loop 2 is shown at its end.
    if (k > lastLoop) {
        RenderStatic(lastLoop, duration);
        return;
    }
    const int loop = static_cast<int>(k);
    double pos = p - k * duration;
    if (pos < 0) pos = 0;
    if (pos > duration) pos = duration;
    RenderStatic(loop, pos);
}

}  // namespace engine::detail

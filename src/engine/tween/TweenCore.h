// The clock and bookkeeping shared by every tween, sequence and delayed call: delay, loops,
// ease, callbacks, kill state. Game code holds a Tween handle, never this.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run back from end to start
    Incremental,  // every loop continues from where the last one ended
};

namespace detail {

class SequenceTweener;

class TweenCore {
public:
    // A running total within this of a boundary counts as having reached it, so float rounding in
    // the frame deltas can't push a step end (and its callbacks) into the following Update.
    static constexpr double kEpsilon = 1e-5;

    virtual ~TweenCore() = default;
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings; they take effect when valid, otherwise log and keep the old value
    void SetEase(Ease e, float overshoot);
    void SetCustomEase(std::function<float(float)> fn);
    void SetLoops(int count, LoopType type);
    void SetDelay(float seconds);
    void SetUnscaled(bool value) { unscaled = value; }
    void SetTarget(const void* key, ObjectHandle alive);
    virtual void SetRelative(bool value);
    virtual void MakeFrom();

    // Moves the clock forward by dt seconds, with callbacks, and returns the part of dt it did
    // not need (non-zero only once complete).
    double Advance(double dt);
    // Runs to the end of the last loop (the end of the current loop when endless), firing the
    // callbacks on the way.
    void Complete();
    // Optionally completes, then marks killed and runs OnKill (and the nested tweens' OnKill).
    void Kill(bool completeFirst);
    // Marks killed without any callback: the target is gone, nothing may touch it.
    void KillQuietly();
    // Back to time zero keeping the start values already read (a looping sequence replays it).
    virtual void Rewind();
    // Shows the values at a time on the full clock (delay included), without callbacks or state
    // change. Does nothing before the tween first started.
    void RenderAt(double fullTime);
    // Freezes the length and settings; called on the first advance (or by a parent sequence).
    virtual void Lock();

    // A tween whose target object is gone no longer answers to its key: the address may already
    // belong to a new object.
    virtual bool HasTarget(const void* key) const { return key && targetKey == key && !TargetDead(); }
    bool TargetDead() const { return hasHandle && !targetHandle.IsAlive(); }
    float EaseValue(float t) const;
    // Delay plus every loop; infinity when endless.
    double FullDuration() const;
    bool IsEndless() const { return loops < 0; }

    // --- state, read by handles, sequences and the manager
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::DefaultOvershoot;
    std::function<float(float)> customEase;
    bool unscaled = false;
    bool relative = false;

    const void* targetKey = nullptr;
    ObjectHandle targetHandle;
    bool hasHandle = false;

    double elapsed = 0;  // on the full clock, delay included
    int completedLoops = 0;
    bool delayDone = false;
    bool initialized = false;  // start values read and OnStart fired
    bool complete = false;
    bool killed = false;
    bool playing = true;
    bool locked = false;
    SequenceTweener* parent = nullptr;  // owner when nested
    // Set by a parent sequence while it stops at an element boundary inside a frame: the tween is
    // advanced again later in the same Update, and OnUpdate runs once per Update.
    bool holdUpdate = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

protected:
    // Reads start values, the first time the delay is over.
    virtual void Startup() {}
    // Shows the values at `position` in [0, duration] of loop `loop`. May run nested callbacks.
    virtual void Render(int loop, double position) = 0;
    // Same without callbacks; only sequences need it to differ.
    virtual void RenderStatic(int loop, double position) { Render(loop, position); }
    virtual void KillNested(bool quietly) { (void)quietly; }
    void Fire(const std::function<void()>& fn);
    // True when a callback killed, completed or re-advanced this tween under our feet.
    bool Interrupted(uint32_t since) const { return killed || epoch != since; }

    uint32_t epoch = 0;
    bool completing = false;
};

}  // namespace detail
}  // namespace engine

// Handles to running tweens: cheap to copy, safe to keep after the tween died (every call on a
// dead handle does nothing and every query reads as finished). Setters chain:
//   Tweens::Scale(rt, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class Self>
class BasicTween {
public:
    Self& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot);
    // Any curve with f(0) = 0 and f(1) = 1; the ends are pinned regardless.
    Self& SetEase(std::function<float(float)> curve);
    // count -1 loops forever. Inside a sequence, set loops before appending.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds before the tween starts (and reads its start value). Only before it runs.
    Self& SetDelay(float seconds);
    // true: driven by unscaled time, so pauses through Time::SetTimeScale(0) don't stop it.
    Self& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value read when the tween starts.
    Self& SetRelative(bool relative = true);
    // Key for Tweens::Kill(key); a valid `alive` handle makes the tween die quietly (no setter, no
    // callbacks) once that object is destroyed.
    Self& SetTarget(const void* key, ObjectHandle alive = {});
    // Swaps the ends: goes from the given value to the current one, showing the given one at once.
    Self& From();

    Self& OnStart(std::function<void()> fn);         // after the delay, once
    Self& OnUpdate(std::function<void()> fn);        // once per Update that moves it
    Self& OnStepComplete(std::function<void()> fn);  // end of each loop step
    Self& OnComplete(std::function<void()> fn);      // end of the last step
    Self& OnKill(std::function<void()> fn);          // when it dies (completing counts), once

    // Kill and Complete are refused for tweens inside a sequence: control the sequence instead.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop when endless), runs the callbacks, then dies.
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;   // not yet killed
    bool IsPlaying() const;  // active, not paused, not complete
    bool IsComplete() const;
    // Seconds played after the delay; per loop when includeLoops is false.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity when endless), delay not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    const void* Target() const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return core; }
    bool operator==(const BasicTween& o) const { return core == o.core; }

protected:
    BasicTween() = default;
    explicit BasicTween(std::shared_ptr<detail::TweenCore> c) : core(std::move(c)) {}
    std::shared_ptr<detail::TweenCore> core;

private:
    detail::TweenCore* Alive() const { return core && !core->killed ? core.get() : nullptr; }
    bool Controllable(const char* what) const;
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public BasicTween<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : BasicTween(std::move(c)) {}
};

// A timeline: elements are placed when added, then the whole plays as one tween. Nested tweens
// fire their own callbacks as the sequence passes them (OnStart once; the rest on every forward
// pass). Loops: Restart and Yoyo (the backward pass only shows values); Incremental plays as
// Restart. The sequence's own ease is ignored.
class TweenSequence : public BasicTween<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<detail::TweenCore> c) : BasicTween(std::move(c)) {}

    TweenSequence& Append(const Tween& tween);                // at the current end
    TweenSequence& Join(const Tween& tween);                  // with the previous element
    TweenSequence& Insert(float atTime, const Tween& tween);  // at a time
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);  // shifts everything later
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float atTime, std::function<void()> fn);

    // The same sequence as a plain handle, e.g. to nest it in another sequence.
    operator Tween() const { return Tween(core); }
};

extern template class BasicTween<Tween>;
extern template class BasicTween<TweenSequence>;

}  // namespace engine

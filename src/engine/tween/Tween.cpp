/*
 * Implements the handles through which callers set up, control and query tweens. Setters act only
 * while Alive() gives a core and return the handle anyway, so a chain on a dead tween simply does
 * nothing. Playback controls go through Controllable, which also refuses tweens nested in a
 * sequence. Several queries read the core directly and so still answer after a kill. TweenSequence
 * methods reach the timeline through Seq and hand it the other handle's core.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/SequenceTweener.h"

namespace engine {

// A nested tween is moved by its parent's clock, so stopping or ending it alone would upset the
// timeline. Dead handles are refused silently, nested ones with a warning.
template <class Self>
bool BasicTween<Self>::Controllable(const char* what) const {
    if (!Alive()) return false;
    if (core->parent) {
        Log::Warning(std::string("Tween: ") + what + " on a tween inside a sequence is ignored");
        return false;
    }
    return true;
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease, float overshoot) {
    if (auto* c = Alive()) c->SetEase(ease, overshoot);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::SetEase(std::function<float(float)> curve) {
    if (auto* c = Alive()) c->SetCustomEase(std::move(curve));
    return Me();
}
template <class Self>
Self& BasicTween<Self>::SetLoops(int count, LoopType type) {
    // Nested tweens are accepted here, unlike in the playback controls. The sequence measures its
    // children again in Lock, so a 1 s tween appended at 0 and then given 3 loops extends it to 3
    // s; shortening a child never shrinks it.
    if (auto* c = Alive()) c->SetLoops(count, type);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
    if (auto* c = Alive()) c->SetDelay(seconds);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::SetUpdate(bool unscaledTime) {
    if (auto* c = Alive()) c->SetUnscaled(unscaledTime);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
    if (auto* c = Alive()) c->SetRelative(relative);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::SetTarget(const void* key, ObjectHandle alive) {
    if (auto* c = Alive()) c->SetTarget(key, alive);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::From() {
    if (auto* c = Alive()) c->MakeFrom();
    return Me();
}
// The callbacks are moved in; clang-tidy cannot see through the dependent assignment.
// NOLINTBEGIN(performance-unnecessary-value-param)
template <class Self>
Self& BasicTween<Self>::OnStart(std::function<void()> fn) {
    // There is one slot per event: a second call replaces the first function, and an empty one
    // removes it.
    if (auto* c = Alive()) c->onStart = std::move(fn);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::OnUpdate(std::function<void()> fn) {
    if (auto* c = Alive()) c->onUpdate = std::move(fn);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::OnStepComplete(std::function<void()> fn) {
    if (auto* c = Alive()) c->onStepComplete = std::move(fn);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::OnComplete(std::function<void()> fn) {
    if (auto* c = Alive()) c->onComplete = std::move(fn);
    return Me();
}
template <class Self>
Self& BasicTween<Self>::OnKill(std::function<void()> fn) {
    if (auto* c = Alive()) c->onKill = std::move(fn);
    return Me();
}
// NOLINTEND(performance-unnecessary-value-param)

template <class Self>
void BasicTween<Self>::Kill(bool complete) {
    if (Controllable("Kill")) core->Kill(complete);
}
template <class Self>
void BasicTween<Self>::Complete() {
    if (!Controllable("Complete")) return;
    // Only this local copy is used from here on, since the handle itself may be gone after a
    // callback.
    auto keep = core;  // a callback may drop the last other handle
    keep->Complete();
    // Killing comes second and only if the tween really ended up complete.
    if (keep->complete) keep->Kill(false);
}
template <class Self>
void BasicTween<Self>::Pause() {
    if (Controllable("Pause")) core->playing = false;
}
template <class Self>
void BasicTween<Self>::Play() {
    if (Controllable("Play")) core->playing = true;
}

template <class Self>
bool BasicTween<Self>::IsActive() const {
    return Alive() != nullptr;
}
template <class Self>
bool BasicTween<Self>::IsPlaying() const {
    auto* c = Alive();
    if (!c || c->complete) return false;
    // Add switches `playing` on for a nested tween, so a pause shows only on an enclosing
    // sequence; one paused level is enough for false.
    for (const detail::TweenCore* p = c; p; p = p->parent)
        if (!p->playing) return false;
    return true;
}
// Reads the flag without Alive(), so a tween killed after completing can still report it.
template <class Self>
bool BasicTween<Self>::IsComplete() const {
    return core && core->complete;
}
template <class Self>
float BasicTween<Self>::Elapsed(bool includeLoops) const {
    if (!core) return 0;
    // The delay doesn't count: while it runs the difference is not positive and the result is 0.
    double played = core->elapsed - core->delay;
    if (played <= 0) return 0;
    if (!includeLoops && core->duration > 0) {
        // Once complete, subtracting all finished loops would leave 0, so the full length of one
        // loop is given instead.
        if (core->complete) return static_cast<float>(core->duration);
        // With a delay of 1, a duration of 2 and 6 elapsed, 5 were played; two completed loops
        // take off 4, leaving 1.
        played -= core->completedLoops * core->duration;
    }
    return static_cast<float>(played);
}
// Excludes the delay, as Elapsed does, so the two can be compared. A 2 s tween with 3 loops gives
// 6 with loops and 2 without.
template <class Self>
float BasicTween<Self>::Duration(bool includeLoops) const {
    if (!core) return 0;
    if (!includeLoops) return static_cast<float>(core->duration);
    if (core->IsEndless()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(core->duration * core->loops);
}
template <class Self>
int BasicTween<Self>::CompletedLoops() const {
    return core ? core->completedLoops : 0;
}
template <class Self>
const void* BasicTween<Self>::Target() const {
    return core ? core->targetKey : nullptr;
}

// The member templates are defined only in this source file, so other code can link just these two
// instantiations. A new handle type needs its own line, placed after the definitions.
template class BasicTween<Tween>;
template class BasicTween<TweenSequence>;

namespace {
// Gives null for an empty handle, a killed core or one that isn't a sequence, which turns each
// method below into a no-op.
detail::SequenceTweener* Seq(const std::shared_ptr<detail::TweenCore>& c) {
    return c && !c->killed ? dynamic_cast<detail::SequenceTweener*>(c.get()) : nullptr;
}
}  // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    // The bool result is dropped: a refused tween is logged by the sequence, stays outside it, and
    // the chain continues.
    if (auto* s = Seq(core)) s->Append(tween.Core());
    return *this;
}
TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (auto* s = Seq(core)) s->Join(tween.Core());
    return *this;
}
TweenSequence& TweenSequence::Insert(float atTime, const Tween& tween) {
    if (auto* s = Seq(core)) s->Insert(atTime, tween.Core());
    return *this;
}
TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto* s = Seq(core)) s->AppendInterval(seconds);
    return *this;
}
TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (auto* s = Seq(core)) s->PrependInterval(seconds);
    return *this;
}
TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    // The callback lands at the current end and adds no time: after AppendInterval(1) on an empty
    // sequence it fires at 1, and a following Append also starts at 1.
    if (auto* s = Seq(core)) s->AppendCallback(std::move(fn));
    return *this;
}
TweenSequence& TweenSequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (auto* s = Seq(core)) s->InsertCallback(atTime, std::move(fn));
    return *this;
}

}  // namespace engine

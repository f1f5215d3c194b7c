/*
 * Plays a timeline of tweens and callbacks from a single clock. Editing calls fill `elements` and
 * grow `duration` until Lock, which sorts them and collects the boundaries playback stops at. A
 * forward Render walks those boundaries and advances the children through DriveTo, which also runs
 * callbacks; backward passes and RenderStatic use RenderElementsAt, which only shows values.
 * `renderEpoch` guards the walk: a Rewind or another Render changes it, and the interrupted walk
 * stops.
 */
#include "engine/tween/SequenceTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::detail {

// A killed sequence refuses edits silently; a locked one warns, since its sorted order and
// boundaries are already fixed.
bool SequenceTweener::CanEdit(const char* what) const {
    if (killed) return false;
    if (locked) {
        Log::Warning(std::string("Sequence: ") + what + " after the sequence started is ignored");
        return false;
    }
    return true;
}

bool SequenceTweener::CanNest(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween || tween->killed) {
        Log::Warning("Sequence: can't nest a missing or killed tween");
        return false;
    }
    if (tween->parent) {
        Log::Warning("Sequence: that tween already belongs to a sequence");
        return false;
    }
    // DriveTo works out each step from the child's own elapsed time, so one that had already run
    // would be out of step with its place here.
    if (tween->locked || tween->elapsed > 0) {
        Log::Warning("Sequence: can't nest a tween that already started");
        return false;
    }
    // Nesting this sequence inside itself (or inside something it holds) would loop forever.
    for (const TweenCore* p = this; p; p = p->parent)
        if (p == tween.get()) {
            Log::Warning("Sequence: can't nest a sequence inside itself");
            return false;
        }
    return true;
}

bool SequenceTweener::Add(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit("adding a tween") || !CanNest(tween)) return false;
    // Written as a negated test so that NaN is caught too; `at < 0` would let it through.
    if (!(at >= 0) || !std::isfinite(at)) {
        Log::Warning("Sequence: insert time must be finite and non-negative; using 0");
        at = 0;
    }
    if (tween->IsEndless()) {
        Log::Warning("Sequence: a nested tween can't loop forever; it plays once");
        tween->loops = 1;
    }
    // The child points back with a plain pointer while the sequence shares ownership of it.
    // `playing` is forced on because a handle can't resume a nested tween that was paused
    // beforehand.
    tween->parent = this;
    tween->playing = true;
    elements.push_back({at, tween, nullptr, false});
    // Join follows the last tween added, Append the end of the whole timeline. After a 2 s tween
    // at 0 and a 1 s tween inserted at 0.5, Join starts at 0.5 and Append at 2.
    lastStart = at;
    duration = std::max(duration, at + tween->FullDuration());
    return true;
}

bool SequenceTweener::Append(const std::shared_ptr<TweenCore>& tween) {
    return Add(duration, tween);
}
bool SequenceTweener::Join(const std::shared_ptr<TweenCore>& tween) {
    return Add(lastStart, tween);
}
bool SequenceTweener::Insert(double atTime, const std::shared_ptr<TweenCore>& tween) {
    return Add(atTime, tween);
}

bool SequenceTweener::AppendInterval(double seconds) {
    if (!CanEdit("AppendInterval")) return false;
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Warning("Sequence: interval must be finite and non-negative");
        return false;
    }
    // No element is stored: the gap is just a later end. `lastStart` stays, so Join still lines up
    // with the previous tween.
    duration += seconds;
    return true;
}

bool SequenceTweener::PrependInterval(double seconds) {
    if (!CanEdit("PrependInterval")) return false;
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Warning("Sequence: interval must be finite and non-negative");
        return false;
    }
    // Callbacks shift along with tweens, and `lastStart` moves too so that a later Join keeps its
    // partner.
    for (auto& e : elements) e.start += seconds;
    lastStart += seconds;
    duration += seconds;
    return true;
}

bool SequenceTweener::InsertCallback(double atTime, std::function<void()> fn) {
    if (!CanEdit("adding a callback")) return false;
    if (!(atTime >= 0) || !std::isfinite(atTime)) {
        Log::Warning("Sequence: callback time must be finite and non-negative; using 0");
        atTime = 0;
    }
    // `lastStart` is left alone, so Join after a callback lines up with the last tween, not with
    // the callback.
    elements.push_back({atTime, nullptr, std::move(fn), false});
    duration = std::max(duration, atTime);
    return true;
}

void SequenceTweener::Lock() {
    if (locked) return;
    // Children are locked before they are measured, because locking a nested sequence can lengthen
    // it.
    for (auto& e : elements)
        if (e.tween) {
            e.tween->Lock();
            // Settings changed after appending may have made it longer.
            duration = std::max(duration, e.start + e.tween->FullDuration());
        }
    // Stable, so elements with equal starts run in the order they were added. DriveTo's early exit
    // depends on this sorting.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element& a, const Element& b) { return a.start < b.start; });
    for (auto& e : elements) {
        boundaries.push_back(e.start);
        if (e.tween) boundaries.push_back(e.start + e.tween->FullDuration());
    }
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    TweenCore::Lock();
}

bool SequenceTweener::HasTarget(const void* key) const {
    if (TweenCore::HasTarget(key)) return true;
    for (auto& e : elements)
        if (e.tween && e.tween->HasTarget(key)) return true;
    return false;
}

void SequenceTweener::Rewind() {
    TweenCore::Rewind();
    // If a callback rewinds the sequence during DriveTo, this makes the running walk give up
    // instead of carrying on from its old position.
    ++renderEpoch;
    for (auto& e : elements) {
        e.done = false;
        if (e.tween) e.tween->Rewind();
    }
    // No pass is under way, so the next Render won't reset the elements a second time.
    passLoop = -1;
    passPosition = 0;
}

void SequenceTweener::RewindElements(bool showStarts) {
    // Backwards, so where two elements drive one value the earliest one's start is what shows.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        it->done = false;
        if (!it->tween) continue;
        it->tween->Rewind();
        if (showStarts) it->tween->RenderAt(0);
    }
}

bool SequenceTweener::DriveTo(double position, uint32_t since, bool hold) {
    const bool quiet = TargetDead();
    for (auto& e : elements) {
        if (position < e.start - kEpsilon) break;  // sorted by start
        if (e.done) continue;
        if (!e.tween) {
            // Marked before the call and even when the target is dead, so a skipped callback
            // doesn't fire later in the pass.
            e.done = true;
            if (!quiet && e.callback) {
                // The call runs on a copy, so nothing done to the stored element can destroy the
                // function while it executes.
                auto fn = e.callback;
                fn();
            }
        } else {
            TweenCore& t = *e.tween;
            // For a child starting at 1 with length 2 and 0.5 elapsed, position 4 gives local 2
            // and a step of 1.5.
            double local = std::min(position - e.start, t.FullDuration());
            double dt = local - t.elapsed;
            t.holdUpdate = hold;
            t.Advance(dt > 0 ? dt : 0);
            t.holdUpdate = false;
            if (t.complete) e.done = true;
        }
        // Checked after each element, as any callback may have killed or re-rendered the sequence.
        // On false the caller leaves `passPosition` untouched.
        if (killed || renderEpoch != since) return false;
    }
    return true;
}

void SequenceTweener::Render(int loop, double position) {
    const uint32_t mine = ++renderEpoch;
    const bool backward = loopType == LoopType::Yoyo && (loop & 1);
    // On Yoyo the starts aren't drawn again, because the backward pass before has already run
    // towards them.
    if (loop != passLoop) {
        // A new forward pass replays the elements from their starts; a backward pass only shows
        // values, so it needs no reset.
        if (passLoop >= 0 && !backward) RewindElements(loopType != LoopType::Yoyo);
        passLoop = loop;
        passPosition = 0;
    }
    if (backward) {
        RenderElementsAt(duration - position);
        passPosition = position;
        return;
    }
    // Stop at every element start and end on the way, so callbacks of different elements run in
    // time order even when one frame crosses several of them.
    const double from = passPosition;
    // Going from 0.9 to 1.5 with a boundary at 1 drives to 1, then to 1.5. Boundaries up to `from`
    // were handled earlier in this pass; one at 0 is covered by the first drive.
    for (double b : boundaries) {
        if (b <= from) continue;
        if (b >= position) break;
        if (!DriveTo(b, mine, true)) return;
        passPosition = b;
    }
    // The last step passes on `holdUpdate`, since a parent sequence may itself have more steps to
    // make.
    if (!DriveTo(position, mine, holdUpdate)) return;
    passPosition = position;
}

void SequenceTweener::RenderElementsAt(double position) {
    // Elements not reached yet show their start (latest first); the reached ones follow in order,
    // so the latest element that has begun decides a value several of them drive.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->tween && it->start > position + kEpsilon) it->tween->RenderAt(0);
    for (auto& e : elements)
        if (e.tween && e.start <= position + kEpsilon) {
            // An element accepted within kEpsilon before its start would give a slightly negative
            // time; the clamp makes it 0.
            double local = std::clamp(position - e.start, 0.0, e.tween->FullDuration());
            e.tween->RenderAt(local);
        }
}

// Leaves this sequence's `done` flags, pass position and epoch alone, so showing a position
// doesn't disturb its playback.
void SequenceTweener::RenderStatic(int loop, double position) {
    const bool backward = loopType == LoopType::Yoyo && (loop & 1);
    RenderElementsAt(backward ? duration - position : position);
}

// Finished children are included, and Kill(false) ends them without asking for completion.
void SequenceTweener::KillNested(bool quietly) {
    for (auto& e : elements)
        if (e.tween) {
            if (quietly)
                e.tween->KillQuietly();
            else
                e.tween->Kill(false);
        }
}

}  // namespace engine::detail

// Drives every live tween once per frame and kills them by target. Install() hooks Update into
// the frame loop, after the behaviours' Update and the routines.
//
// Timing rules, which hold however a stretch of time is split into frames:
// - a tween counts the deltas of every Update that begins after it was created; one created
//   inside an Update (in a callback) starts counting from the next Update;
// - a delay uses up time, and the rest of that Update's delta goes into the tween;
// - a loop step or sequence element that ends mid-frame hands the time it did not use to the
//   next step, so the end value, the number of steps and the Update in which each callback runs
//   depend only on the running total of the deltas;
// - a tween that completes is killed at once: OnComplete, then OnKill, in the same Update;
// - OnUpdate runs once per Update that moves a tween (nested ones included); an Update with no
//   time for it (time scale 0) leaves a started tween alone.
#pragma once
#include <cstdint>
#include <memory>
#include <random>

namespace engine {

class GameObject;
namespace detail {
class TweenCore;
}

class TweenManager {
public:
    // Registers Update(Time::DeltaTime(), Time::UnscaledDeltaTime()) as the World's late-update
    // hook; idempotent.
    static void Install();
    static void Update(float scaledDelta, float unscaledDelta);

    // Kills every tween (and every sequence holding a tween) whose target key is `target`;
    // with complete=true each first jumps to its end and runs OnComplete. OnKill runs in both
    // cases; a tween whose target object is gone dies without callbacks. Returns how many died.
    // Tweens started from those callbacks are not touched.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    // The same for every tween keyed on `root`, an object below it, or a component of any of
    // them (a closing popup stops everything inside it in one call).
    static int KillTree(GameObject* root, bool complete = false);
    // Stops or restarts the clocks of those tweens; delays and loops carry on where they were.
    // Resume also restarts a tween of the tree that was paused on its own.
    static int PauseTree(GameObject* root);
    static int ResumeTree(GameObject* root);
    // Drops every tween without running anything (scene teardown, test isolation).
    static void Clear();

    // Live tweens not inside a sequence, paused and not-yet-started ones included.
    static int Count();
    static int Count(const void* target);

    // Shakes draw from their own generator so they never disturb the game's random sequence.
    static void SetRandomSeed(uint32_t seed);
    static std::mt19937& Random();

    // Used by the factories: a new tween is driven from the next Update on.
    static void Add(std::shared_ptr<detail::TweenCore> tween);
};

}  // namespace engine

// Where tweens come from: value tweens through a getter and setter, sequences, delayed calls,
// paths, shakes, punches, and kill-by-target. Every tween is driven by TweenManager::Update
// (see there for the timing rules) and defaults to Ease::OutQuad, one loop, no delay, scaled time.
// Shortcuts for UI components are in TweenShortcuts.h.
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class GameObject;

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Quaternion> || std::same_as<T, Color>;

namespace detail {
template <TweenValue T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
}

namespace Tweens {

// Tweens whatever `getter` returns (float, int, Vector2, Vector3, Quaternion, Color) to `end`.
// The getter is read once, when the tween starts; the setter runs on every Update it moves.
// Quaternions take the shorter arc. Ints are rounded to the nearest whole value.
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
requires TweenValue<T> && std::invocable<Setter&, T> Tween To(Getter getter, Setter setter,
                                                              std::type_identity_t<T> end, float duration) {
    return detail::MakeValueTween<T>(std::move(getter), std::move(setter), end, duration);
}

// A value of its own from `from` to `to`, handed to `setter` (counters, custom drawing).
Tween Float(float from, float to, float duration, std::function<void(float)> setter);
// Rounded whole values each Update, `to` exactly at the end (score counters).
Tween Int(int from, int to, float duration, std::function<void(int)> setter);
// Tweens a rotation through Euler angles in degrees, so 360 and more make full turns; writes
// Quaternion::Euler each Update. The start is read as angles in (-180, 180]. With SetRelative the
// end is added to the start angles.
Tween ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
              float duration);
// From the current value through every waypoint in order (the ease shapes progress on the whole).
Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
           std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
           int resolution = 10);
// Shakes around the current value and comes back to it exactly.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
            Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
// Kicks the value by `punch` and springs back to exactly where it was.
Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
            float duration, int vibrato = 10, float elasticity = 1);

TweenSequence Sequence();
// Calls `fn` once `delay` seconds have passed (OnComplete of an empty tween).
Tween DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);

// See TweenManager::Kill.
int Kill(const void* target, bool complete = false);
int KillAll(bool complete = false);
// See TweenManager::KillTree, PauseTree and ResumeTree: everything tweening in a subtree.
int KillTree(GameObject* root, bool complete = false);
int PauseTree(GameObject* root);
int ResumeTree(GameObject* root);
bool IsTweening(const void* target);
void SetRandomSeed(uint32_t seed);

}  // namespace Tweens
}  // namespace engine

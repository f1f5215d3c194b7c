// The keyframes behind shakes and punches: offsets from the start value that begin and end at
// zero, so the target always comes back exactly to where it was.
#pragma once
#include <random>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenOscillation {
public:
    // vibrato: direction changes per second; randomness: degrees (0-180) each change may stray
    // from straight back; fadeOut: amplitude falls to zero over the shake.
    static std::vector<Vector3> Shake(std::mt19937& random, float duration, Vector3 strength, int vibrato,
                                      float randomness, bool fadeOut);
    // Out along `punch`, then back past the start by `elasticity` (0-1) of each swing, decaying.
    static std::vector<Vector3> Punch(Vector3 punch, float duration, int vibrato, float elasticity);
    // Offset at progress t in [0, 1], each segment eased with the tween's ease.
    static Vector3 Evaluate(const std::vector<Vector3>& keys, float t, const detail::TweenCore& tween);
};

}  // namespace engine

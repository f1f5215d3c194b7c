/*
 * Builds the key offsets of shakes and punches and reads them back. Both builders put n swing
 * keys, counted by Swings, between two zero keys; Evaluate spreads the n + 1 segments evenly over
 * the tween and eases each one on its own.
 */
#include "engine/tween/TweenOscillation.h"

#include <algorithm>
#include <cmath>

#include <numbers>

#include "engine/core/Uniform.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {
int Swings(float duration, int vibrato) {
    const int v = std::max(1, vibrato);
    // Vibrato 10 over 0.5 s gives 5. The clamp comes before the cast, so a huge duration can't
    // overflow the int.
    const double n = std::round(static_cast<double>(v) * std::max(0.f, duration));
    return static_cast<int>(std::clamp(n, 2.0, 10000.0));
}
}  // namespace

std::vector<Vector3> TweenOscillation::Shake(std::mt19937& random, float duration, Vector3 strength,
                                             int vibrato, float randomness, bool fadeOut) {
    constexpr float d2r = std::numbers::pi_v<float> / 180.f;
    const int n = Swings(duration, vibrato);
    randomness = std::clamp(randomness, 0.f, 180.f);
    std::vector<Vector3> keys;
    keys.reserve(n + 2);
    keys.push_back({});
    // Uniform, not std::uniform_real_distribution, so a shake is the same with libc++.
    float angle = Uniform::Float(random, 0.f, 360.f);
    for (int i = 0; i < n; ++i) {
        if (i > 0) angle += 180.f + Uniform::Float(random, -randomness, randomness);
        const float f = fadeOut ? static_cast<float>(n - i) / n : 1.f;
        const float c = std::cos(angle * d2r), s = std::sin(angle * d2r);
        // x and z share the cosine, so they swing in step while y follows the sine.
        keys.push_back(Vector3{c * strength.x, s * strength.y, c * strength.z} * f);
    }
    keys.push_back({});
    return keys;
}

std::vector<Vector3> TweenOscillation::Punch(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = Swings(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    std::vector<Vector3> keys;
    keys.reserve(n + 2);
    keys.push_back({});
    for (int i = 0; i < n; ++i) {
        const float f = static_cast<float>(n - i) / n;
        // With n = 5 and elasticity 0.5 the factors are 1, -0.4, 0.6, -0.2, 0.2.
        keys.push_back(punch * (i % 2 == 0 ? f : -elasticity * f));
    }
    keys.push_back({});
    return keys;
}

Vector3 TweenOscillation::Evaluate(const std::vector<Vector3>& keys, float t,
                                   const detail::TweenCore& tween) {
    if (keys.size() < 2 || t >= 1 || !(t > 0)) return {};
    const size_t segments = keys.size() - 1;
    const float f = t * static_cast<float>(segments);
    // Rounding can lift f to segments when t is just under 1; the min keeps i + 1 inside keys.
    // With 7 keys, t = 0.25 gives f = 1.5, half the time from keys[1] to keys[2].
    const size_t i = std::min(static_cast<size_t>(f), segments - 1);
    const float u = f - static_cast<float>(i);
    return Vector3::Lerp(keys[i], keys[i + 1], tween.EaseValue(u));
}

}  // namespace engine

/*
 * Measures a path once, at construction, then walks it by distance rather than by curve parameter.
 * The constructor steps along SegmentPoint and stores the running length at each sample. Evaluate
 * turns a fraction into a distance, searches those samples and maps the step it finds back to a
 * segment and a parameter for SegmentPoint.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> pts, PathType t, int res) : points(std::move(pts)), type(t) {
    if (res < 1) {
        Log::Warning("TweenPath: resolution must be at least 1; using 10");
        res = 10;
    }
    resolution = res;
    // With fewer than two points samples stays empty and total stays 0, so Evaluate and FractionAt
    // settle that case before they index anything.
    if (points.size() < 2) return;
    const size_t segments = points.size() - 1;
    samples.reserve(segments * resolution + 1);
    float run = 0;
    Vector3 prev = points[0];
    for (size_t i = 0; i < segments; ++i)
        for (int j = 0; j < resolution; ++j) {
            samples.push_back(run);
            Vector3 next = SegmentPoint(i, static_cast<float>(j + 1) / resolution);
            run += (next - prev).Length();
            prev = next;
        }
    samples.push_back(run);
    total = run;
}

Vector3 TweenPath::SegmentPoint(size_t i, float u) const {
    const Vector3& p1 = points[i];
    const Vector3& p2 = points[i + 1];
    if (u <= 0) return p1;
    if (u >= 1) return p2;
    if (type == PathType::Linear) return Vector3::Lerp(p1, p2, u);
    // Mirrored neighbours at the ends keep the curve's ends pointing along the first/last segment.
    const Vector3 p0 = i > 0 ? points[i - 1] : p1 * 2 - p2;
    const Vector3 p3 = i + 2 < points.size() ? points[i + 2] : p2 * 2 - p1;
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

float TweenPath::FractionAt(size_t i) const {
    // If the points all coincide there is no length to divide by: the first counts as reached at
    // 0, the others at 1.
    if (total <= 0 || points.size() < 2) return i == 0 ? 0.f : 1.f;
    if (i + 1 >= points.size()) return 1.f;
    return samples[i * resolution] / total;
}

Vector3 TweenPath::Evaluate(float t) const {
    if (points.empty()) return {};
    // Written as !(t > 0) so that NaN also lands on the first point.
    if (points.size() == 1 || !(t > 0)) return points.front();
    if (t >= 1 || total <= 0) return points.back();
    const float d = t * total;
    // First sample beyond d; the step before it holds the spot.
    auto it = std::upper_bound(samples.begin(), samples.end(), d);
    size_t k = static_cast<size_t>(it - samples.begin());
    if (k == 0) return points.front();
    if (k >= samples.size()) return points.back();
    --k;
    const float span = samples[k + 1] - samples[k];
    const float f = span > 0 ? (d - samples[k]) / span : 0.f;
    const size_t seg = k / resolution;
    // With resolution 10, k = 23 and f = 0.5 give segment 2 and u = (3 + 0.5) / 10 = 0.35.
    const float u = (static_cast<float>(k % resolution) + f) / resolution;
    return SegmentPoint(seg, u);
}

}  // namespace engine

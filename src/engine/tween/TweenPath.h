// A path through points, walked at constant speed: straight segments, or a Catmull-Rom curve
// that passes through every point.
#pragma once
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    TweenPath() = default;
    // `points` in order, the first being where the walk starts. `resolution` samples per segment
    // measure the curve's length (more: steadier speed on tight curves).
    TweenPath(std::vector<Vector3> points, PathType type, int resolution = 10);

    // The point a fraction t in [0, 1] of the length along; each given point is hit exactly at
    // its share of the length, the last one at t = 1.
    Vector3 Evaluate(float t) const;
    // The point at parameter u in [0, 1] within segment i (from points[i] to points[i + 1]).
    Vector3 SegmentPoint(size_t i, float u) const;
    float Length() const { return total; }
    // Fraction of the length at which points[i] is reached.
    float FractionAt(size_t i) const;
    const std::vector<Vector3>& Points() const { return points; }

private:
    std::vector<Vector3> points;
    PathType type = PathType::Linear;
    int resolution = 10;
    // Running length at each sample: samples[i * resolution + j] is the length up to u = j / res
    // in segment i; one more entry at the very end.
    std::vector<float> samples;
    float total = 0;
};

}  // namespace engine

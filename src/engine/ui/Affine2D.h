// A 2D affine map; UI transforms project their 3D rotation onto the canvas plane with it, so a
// tile turning about its vertical axis narrows to an edge (no perspective).
#pragma once
#include "engine/core/Vector2.h"

namespace engine {

struct Affine2D {
    // x' = a x + c y + tx ; y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // A degenerate map (an edge-on tile) inverts to the identity; nothing can be hit on it anyway.
    Affine2D Inverse() const {
        float det = Determinant();
        if (det > -1e-9f && det < 1e-9f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine

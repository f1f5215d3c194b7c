// A tween of one value through a getter and a setter. The getter is read once, when the tween
// starts (after its delay), unless From() already fixed both ends.
#pragma once
#include <cmath>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// How each value type blends, adds and repeats.
template <class T>
struct TweenTraits {
    // t isn't clamped, so an overshooting ease passes the end: from 0 to 10 at t = 1.1 gives 11.
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Change(const T& from, const T& to) { return to - from; }
    // Where a later incremental loop begins: start 10, change 5 and times 2 give 20.
    static T Offset(const T& start, const T& change, int times) {
        return start + change * static_cast<float>(times);
    }
};

template <>
struct TweenTraits<int> {
    // Whole values only: the nearest step, so the setter sees what the player will see.
    static int Lerp(int a, int b, float t) {
        // Multiplied in double because a float can't hold every whole number above 2^24. Halves
        // round away from zero: 0 to 5 at t = 0.5 gives 3, and 0 to -5 gives -3.
        return a + static_cast<int>(std::lround(static_cast<double>(b - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Change(int from, int to) { return to - from; }
    static int Offset(int start, int change, int times) { return start + change * times; }
};

template <>
struct TweenTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
    // Channels are summed without a clamp, so a relative colour can leave the range 0 to 1.
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Change(const Color& f, const Color& to) {
        return {to.r - f.r, to.g - f.g, to.b - f.b, to.a - f.a};
    }
    static Color Offset(const Color& s, const Color& c, int n) {
        float k = static_cast<float>(n);
        return {s.r + c.r * k, s.g + c.g * k, s.b + c.b * k, s.a + c.a * k};
    }
};

template <>
struct TweenTraits<Quaternion> {
    // Spherical along the shorter arc; t outside [0, 1] (Back, Elastic) keeps turning past the ends.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        float d = Quaternion::Dot(a, b);
        // q and -q are the same rotation, so flipping one when the dot product is negative picks
        // the shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        float wa, wb;
        // For nearly equal rotations sin(theta) is close to 0 and the division below would lose
        // precision, so plain linear weights take over.
        if (d > 0.9995f) {
            wa = 1 - t;
            wb = t;
        } else {
            float theta = std::acos(d > 1 ? 1.f : d);
            float s = std::sin(theta);
            wa = std::sin((1 - t) * theta) / s;
            wb = std::sin(t * theta) / s;
        }
        Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
        // Linear weights leave the result slightly short of unit length, so it is normalised; a
        // zero length would divide by zero and gives identity instead.
        float n = std::sqrt(Quaternion::Dot(r, r));
        return n > 0 ? Quaternion{r.x / n, r.y / n, r.z / n, r.w / n} : Quaternion::Identity();
    }
    // Relative and incremental rotations compose: start * change.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    // Negating x, y and z inverts a unit quaternion, so start * Change(start, to) gives `to`. Both
    // must be of unit length.
    static Quaternion Change(const Quaternion& f, const Quaternion& to) {
        return Quaternion{-f.x, -f.y, -f.z, f.w} * to;
    }
    static Quaternion Offset(const Quaternion& start, const Quaternion& change, int times) {
        // change^times through its angle about its axis.
        float w = change.w > 1 ? 1 : (change.w < -1 ? -1 : change.w);
        // w is the cosine of half the turn. For a 90 degree change and times = 3, half is 45 and
        // nh is 135, which makes a 270 degree turn.
        float half = std::acos(w);
        float s = std::sin(half);
        // The change is no turn at all, so there is no axis to recover and s can't be divided by.
        if (std::fabs(s) < 1e-6f) return start;
        float nh = half * static_cast<float>(times);
        float k = std::sin(nh) / s;
        return start * Quaternion{change.x * k, change.y * k, change.z * k, std::cos(nh)};
    }
};

template <class T>
class ValueTweener : public TweenCore {
public:
    using Traits = TweenTraits<T>;
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T endValue, double seconds)
        : getter(std::move(get)), setter(std::move(set)), endParam(endValue) {
        duration = seconds;
    }

    void SetRelative(bool value) override {
        // Once the ends are captured the flag is no longer read, so a late change would do
        // nothing.
        if (initialized || captured) {
            Log::Warning("Tween: SetRelative must come before the tween starts (and before From)");
            return;
        }
        relative = value;
    }

    // Starts from the given end value and goes to what the target holds now; shows the start at once.
    void MakeFrom() override {
        if (initialized || captured) {
            Log::Warning("Tween: From must come before the tween starts");
            return;
        }
        // Comes before the getter and setter calls, since both reach into the target.
        if (TargetDead()) return;
        T now = getter();
        // If the target holds 10 and the parameter is 5, the tween runs from 5 to 10, or from 15
        // to 10 when relative.
        start = relative ? Traits::Add(now, endParam) : endParam;
        end = now;
        change = Traits::Change(start, end);
        // Keeps Startup from calling the getter again; by then the target holds the start value
        // written below, not the value to return to.
        captured = true;
        setter(start);
    }

protected:
    void Startup() override {
        if (captured) return;
        start = getter();
        // From 10 with a parameter of 5, the end is 5, or 15 when relative.
        end = relative ? Traits::Add(start, endParam) : endParam;
        change = Traits::Change(start, end);
        captured = true;
    }

    void Render(int loop, double position) override {
        if (!captured || TargetDead()) return;
        // A zero duration counts as finished, which also avoids dividing by zero.
        double t = duration > 0 ? position / duration : 1.0;
        // Odd loops run backwards: a quarter of the way into loop 1 is t = 0.75. The ease is
        // applied afterwards, so the way back retraces the same curve.
        if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
        T a = start, b = end;
        if (loopType == LoopType::Incremental && loop > 0) {
            // Each loop continues where the last one ended: for 0 to 10, loop 2 runs from 20 to
            // 30.
            a = Traits::Offset(start, change, loop);
            b = Traits::Offset(start, change, loop + 1);
        }
        // The ends are written as stored, without ease or blend, so no rounding is left in the
        // final value.
        if (t >= 1)
            setter(b);
        else if (t <= 0)
            setter(a);
        else
            setter(Traits::Lerp(a, b, EaseValue(static_cast<float>(t))));
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    // Kept as given, because whether it is absolute or relative is settled only at capture.
    T endParam;
    T start{}, end{}, change{};
    // True once start, end and change hold real values; Render writes nothing before that.
    bool captured = false;
};

}  // namespace engine::detail

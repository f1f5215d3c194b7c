/*
 * Turns a UI component and an end value into a registered tween. Each shortcut checks that the
 * component is live, wraps its accessors in closures holding a Ref, passes them to a generic
 * factory from Tweens.h and keys the result on the component. A null or destroyed component gives
 * a warning and an empty Tween. Plain values go through Bind, while punches, shakes, paths and
 * Euler rotation build their own accessor pairs. Rotation punches and shakes also share a
 * RotationBase between getter and setter, which the getter has to fill before the setter runs.
 */
#include "engine/tween/TweenShortcuts.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {
namespace {

// Has to pass before Keyed is reached, because Keyed calls c->Handle() without a null test of its
// own.
template <class C>
bool Check(C* c, const char* what) {
    if (c && !c->IsDestroyed()) return true;
    Log::Warning(std::string("Tween: ") + what + " needs a live component; nothing tweened");
    return false;
}

template <class C>
Tween Keyed(Tween t, C* c) {
    // Keyed on the pointer callers hold; the component's handle also dies with its object.
    return t.SetTarget(static_cast<const void*>(c), c->Handle());
}

// A value tween through a component's getter and setter. The Ref makes the accessors safe even
// if something drove the tween after its target went away.
template <class T, class C, class Get, class Set>
Tween Bind(C* c, const char* what, Get get, Set set, T end, float duration) {
    // T is the first template parameter so that callers name only the value type, as in
    // Bind<Vector3>, and the component and accessor types are deduced.
    if (!Check(c, what)) return Tween();
    Ref<C> ref(c);
    auto getter = [ref, get] {
        C* p = ref.Get();
        return p ? static_cast<T>(get(*p)) : T{};
    };
    auto setter = [ref, set](T v) {
        if (C* p = ref.Get()) set(*p, v);
    };
    return Keyed(detail::MakeValueTween<T>(getter, setter, end, duration), c);
}

// Falls back to a scale of one when the component is gone, where the other getters here fall back
// to zero or to no rotation.
std::function<Vector3()> ScaleGetter(Ref<RectTransform> ref) {
    return [ref] { return ref ? ref->GetLocalScale() : Vector3::One(); };
}
std::function<void(Vector3)> ScaleSetter(Ref<RectTransform> ref) {
    return [ref](Vector3 v) {
        if (auto* p = ref.Get()) p->SetLocalScale(v);
    };
}
std::function<Vector3()> AnchorGetter(Ref<RectTransform> ref) {
    return [ref] { return ref ? Vector3(ref->GetAnchoredPosition()) : Vector3{}; };
}
std::function<void(Vector3)> AnchorSetter(Ref<RectTransform> ref) {
    return [ref](Vector3 v) {
        // Only x and y are written back, so the z of a position punch or shake has no effect: a
        // punch of (0, 0, 5) moves nothing.
        if (auto* p = ref.Get()) p->SetAnchoredPosition(v.xy());
    };
}

// Rotation punches and shakes work on Euler offsets composed onto the start rotation, so the
// last frame writes the very quaternion the tween found rather than a round trip through angles.
struct RotationBase {
    // Filled by RotationGetter and read by RotationSetter; both hold the same shared_ptr, so it
    // lives as long as either closure.
    Quaternion start;
};
// Saves the real rotation on the side and reports a zero vector as the value to oscillate around.
// What the setter then receives is a pure offset in degrees, not an absolute angle.
std::function<Vector3()> RotationGetter(Ref<RectTransform> ref, const std::shared_ptr<RotationBase>& base) {
    return [ref, base] {
        if (ref) base->start = ref->GetLocalRotation();
        return Vector3{};
    };
}
std::function<void(Vector3)> RotationSetter(Ref<RectTransform> ref,
                                            const std::shared_ptr<RotationBase>& base) {
    return [ref, base](Vector3 offset) {
        auto* p = ref.Get();
        if (!p) return;
        // The closing frame of a punch or shake passes the zero base back, which takes the first
        // branch and restores the saved quaternion untouched. An offset of (0, 0, 15) writes the
        // start turned by 15 degrees about z.
        p->SetLocalRotation(offset == Vector3{} ? base->start : base->start * Quaternion::Euler(offset));
    };
}

// Serves both Path and LocalPath. The local flag picks the space for reading and for writing
// alike; the start point joins the waypoints in one list, so all of them must be in the same
// space.
Tween PathOf(RectTransform* rt, const char* what, bool local, std::vector<Vector3> waypoints, float duration,
             PathType type, int resolution) {
    if (!Check(rt, what)) return Tween();
    Ref<RectTransform> ref(rt);
    // The return type is spelled out because `return {}` gives the compiler nothing to deduce
    // from.
    auto get = [ref, local]() -> Vector3 {
        auto* p = ref.Get();
        if (!p) return {};
        return local ? p->GetLocalPosition() : p->GetPosition();
    };
    auto set = [ref, local](Vector3 v) {
        auto* p = ref.Get();
        if (!p) return;
        if (local)
            p->SetLocalPosition(v);
        else
            p->SetPosition(v);
    };
    // Calls the getter and setter overload of Path from Tweens.h, not the RectTransform one below,
    // which would come straight back here.
    return Keyed(Path(get, set, std::move(waypoints), duration, type, resolution), rt);
}

}  // namespace

Tween Scale(RectTransform* rt, Vector3 end, float duration) {
    return Bind<Vector3>(
        rt, "Scale", [](RectTransform& r) { return r.GetLocalScale(); },
        [](RectTransform& r, Vector3 v) { r.SetLocalScale(v); }, end, duration);
}

// Sets all three axes, z included, to the same value.
Tween Scale(RectTransform* rt, float end, float duration) {
    return Scale(rt, Vector3{end, end, end}, duration);
}

Tween Move(RectTransform* rt, Vector3 canvasPosition, float duration) {
    return Bind<Vector3>(
        rt, "Move", [](RectTransform& r) { return r.GetPosition(); },
        [](RectTransform& r, Vector3 v) { r.SetPosition(v); }, canvasPosition, duration);
}

Tween LocalMove(RectTransform* rt, Vector3 localPosition, float duration) {
    return Bind<Vector3>(
        rt, "LocalMove", [](RectTransform& r) { return r.GetLocalPosition(); },
        [](RectTransform& r, Vector3 v) { r.SetLocalPosition(v); }, localPosition, duration);
}

// Tweened as a Vector2, so z plays no part at all.
Tween AnchorPos(RectTransform* rt, Vector2 anchoredPosition, float duration) {
    return Bind<Vector2>(
        rt, "AnchorPos", [](RectTransform& r) { return r.GetAnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, anchoredPosition, duration);
}

// Goes through ToEuler instead of Bind<Quaternion>, since a quaternion blend takes the shorter arc
// and would see a turn from 0 to 360 as no turn.
Tween Rotate(RectTransform* rt, Vector3 eulerDegrees, float duration) {
    if (!Check(rt, "Rotate")) return Tween();
    Ref<RectTransform> ref(rt);
    auto get = [ref] { return ref ? ref->GetLocalRotation() : Quaternion::Identity(); };
    auto set = [ref](Quaternion q) {
        if (auto* p = ref.Get()) p->SetLocalRotation(q);
    };
    return Keyed(ToEuler(get, set, eulerDegrees, duration), rt);
}

// The scale is read when the tween starts, not here, so a change made between this call and the
// start becomes the base that the punch returns to.
Tween PunchScale(RectTransform* rt, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(rt, "PunchScale")) return Tween();
    return Keyed(Punch(ScaleGetter(rt), ScaleSetter(rt), punch, duration, vibrato, elasticity), rt);
}

Tween PunchPosition(RectTransform* rt, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(rt, "PunchPosition")) return Tween();
    return Keyed(Punch(AnchorGetter(rt), AnchorSetter(rt), punch, duration, vibrato, elasticity), rt);
}

Tween PunchRotation(RectTransform* rt, Vector3 punchDegrees, float duration, int vibrato, float elasticity) {
    if (!Check(rt, "PunchRotation")) return Tween();
    // One new base per call, so two rotation tweens on the same element each restore the rotation
    // they found themselves.
    auto base = std::make_shared<RotationBase>();
    return Keyed(Punch(RotationGetter(rt, base), RotationSetter(rt, base), punchDegrees, duration, vibrato,
                       elasticity),
                 rt);
}

// The shakes take duration before strength, while the punches take the punch before duration.
Tween ShakeScale(RectTransform* rt, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    if (!Check(rt, "ShakeScale")) return Tween();
    return Keyed(Shake(ScaleGetter(rt), ScaleSetter(rt), duration, strength, vibrato, randomness, fadeOut),
                 rt);
}

Tween ShakePosition(RectTransform* rt, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    if (!Check(rt, "ShakePosition")) return Tween();
    return Keyed(Shake(AnchorGetter(rt), AnchorSetter(rt), duration, strength, vibrato, randomness, fadeOut),
                 rt);
}

Tween ShakeRotation(RectTransform* rt, float duration, Vector3 strengthDegrees, int vibrato, float randomness,
                    bool fadeOut) {
    if (!Check(rt, "ShakeRotation")) return Tween();
    // Getter and setter must be given this same base; with separate ones the setter would compose
    // onto a rotation that was never read.
    auto base = std::make_shared<RotationBase>();
    return Keyed(Shake(RotationGetter(rt, base), RotationSetter(rt, base), duration, strengthDegrees, vibrato,
                       randomness, fadeOut),
                 rt);
}

Tween Path(RectTransform* rt, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return PathOf(rt, "Path", false, std::move(waypoints), duration, type, resolution);
}

Tween LocalPath(RectTransform* rt, std::vector<Vector3> waypoints, float duration, PathType type,
                int resolution) {
    return PathOf(rt, "LocalPath", true, std::move(waypoints), duration, type, resolution);
}

Tween Fade(CanvasGroup* group, float alpha, float duration) {
    return Bind<float>(
        group, "Fade", [](CanvasGroup& g) { return g.GetAlpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha, duration);
}

// Shares its name with the CanvasGroup overload; this one changes the alpha inside the graphic's
// own colour.
Tween Fade(Graphic* graphic, float alpha, float duration) {
    return Bind<float>(
        graphic, "Fade", [](Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float a) {
            // The colour is read again at each write, not remembered from the start, so red, green
            // and blue values set by other code in the meantime survive.
            Color c = g.GetColor();
            c.a = a;
            g.SetColor(c);
        },
        alpha, duration);
}

// Writes all four channels. If it runs alongside a Fade on the same graphic, both write alpha and
// the later setter in each Update wins.
Tween ColorTo(Graphic* graphic, Color color, float duration) {
    return Bind<Color>(
        graphic, "ColorTo", [](Graphic& g) { return g.GetColor(); },
        [](Graphic& g, Color c) { g.SetColor(c); }, color, duration);
}

}  // namespace engine::Tweens

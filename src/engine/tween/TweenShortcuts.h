// Ready-made tweens of UI components: scale, position, rotation, alpha, colour, punches, shakes
// and paths. Each is keyed on the component, so Tweens::Kill(component) finds it, and dies quietly
// (no setter, no callbacks) once the component or its object is destroyed.
#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tweens {

// localScale.
Tween Scale(RectTransform* rt, Vector3 end, float duration);
Tween Scale(RectTransform* rt, float end, float duration);
// The pivot's position in canvas space.
Tween Move(RectTransform* rt, Vector3 canvasPosition, float duration);
// The pivot's position in the parent's space.
Tween LocalMove(RectTransform* rt, Vector3 localPosition, float duration);
Tween AnchorPos(RectTransform* rt, Vector2 anchoredPosition, float duration);
// Local Euler angles in degrees, taken literally: z 360 from 0 is one full turn (see ToEuler).
Tween Rotate(RectTransform* rt, Vector3 eulerDegrees, float duration);

// Punches and shakes come back exactly to the value they started from. Position ones move the
// anchored position, so a layout change under them can't leave the element displaced.
Tween PunchScale(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(RectTransform* rt, Vector3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween ShakeScale(RectTransform* rt, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakePosition(RectTransform* rt, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(RectTransform* rt, float duration, Vector3 strengthDegrees, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// From the current canvas-space position through each waypoint (canvas space) in order.
Tween Path(RectTransform* rt, std::vector<Vector3> waypoints, float duration,
           PathType type = PathType::CatmullRom, int resolution = 10);
// The same with local (parent-space) positions.
Tween LocalPath(RectTransform* rt, std::vector<Vector3> waypoints, float duration,
                PathType type = PathType::CatmullRom, int resolution = 10);

// The group's alpha.
Tween Fade(CanvasGroup* group, float alpha, float duration);
// The colour's alpha only, so a colour tween on the same graphic keeps its red, green and blue.
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween ColorTo(Graphic* graphic, Color color, float duration);

}  // namespace Tweens
}  // namespace engine

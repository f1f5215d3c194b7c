// Position, size, anchors, pivot, scale and rotation of a UI element within its parent's rect,
// in canvas units with y pointing up.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Redraw.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Affine2D.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    // The object's RectTransform, added if it has none.
    static RectTransform* Of(GameObject* obj);

    Vector2 GetAnchorMin() const { return anchorMin; }
    Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMin(Vector2 v) { Redraw::Assign(anchorMin, v); }
    void SetAnchorMax(Vector2 v) { Redraw::Assign(anchorMax, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        Redraw::Assign(anchorMin, min);
        Redraw::Assign(anchorMax, max);
    }
    Vector2 GetPivot() const { return pivot; }
    void SetPivot(Vector2 v) { Redraw::Assign(pivot, v); }
    Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { Redraw::Assign(anchoredPosition, v); }
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 v) { Redraw::Assign(sizeDelta, v); }
    Vector3 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vector3 v) { Redraw::Assign(localScale, v); }
    Quaternion GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q) { Redraw::Assign(localRotation, q); }
    Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { Redraw::Assign(localRotation, Quaternion::Euler(e)); }

    // Fills the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors at one point of the parent (e.g. (0.5, 1) top centre) with a fixed size.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {}, Vector2 pivotAt = {0.5f, 0.5f});

    // The rect in the element's own space (origin at the pivot).
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Max() - GetRect().Min(); }
    // The pivot's position in the parent's space.
    Vector3 GetLocalPosition() const;
    void SetLocalPosition(Vector3 p);
    // The pivot's position in canvas space.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 p);
    Affine2D LocalToParent() const;
    Affine2D LocalToCanvas() const;
    // Corners in canvas space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vector2 out[4]) const;
    bool ContainsCanvasPoint(Vector2 p) const;

    RectTransform* ParentRect() const;

private:
    Rect ParentRectLocal() const;
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{}, sizeDelta{100, 100};
    float z = 0;
    Vector3 localScale{1, 1, 1};
    Quaternion localRotation{};
};

}  // namespace engine

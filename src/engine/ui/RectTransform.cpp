/*
 * Derives an element's rect and its maps to parent and canvas space from anchors, pivot, size
 * delta, scale and rotation. Nothing derived is cached: GetRect asks the parent for its rect, and
 * so on up to the root, so a change to an ancestor shows in the next call. A canvas root takes its
 * rect from Canvas::Size() instead. Hit tests and canvas positions are built on LocalToCanvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
    return obj->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* g = GetGameObject();
    if (!g || !g->GetParent()) return nullptr;
    return g->GetParent()->GetComponent<RectTransform>();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    // In a parent 200 wide, insets of 10 left and 30 right give a size delta of -40, so a width of
    // 160, and an offset of -10; the element then spans 10 to 170.
    SetSizeDelta({-(left + right), -(bottom + top)});
    SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotAt) {
    SetAnchors(anchor, anchor);
    SetPivot(pivotAt);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

Rect RectTransform::ParentRectLocal() const {
    if (RectTransform* p = ParentRect()) return p->GetRect();
    // A root element: a canvas root covers the canvas; anything else hangs from the origin.
    if (GetGameObject() && GetGameObject()->GetComponent<Canvas>()) {
        Vector2 s = Canvas::Size();
        return {0, 0, s.x, s.y};
    }
    return {};
}

Rect RectTransform::GetRect() const {
    Rect pr = ParentRectLocal();
    bool isCanvasRoot = !ParentRect() && GetGameObject() && GetGameObject()->GetComponent<Canvas>();
    if (isCanvasRoot) {
        Vector2 s = Canvas::Size();
        return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
    }
    // The anchors' span takes a share of the parent's size and the size delta is added to it;
    // anchors at one point leave just the size delta.
    float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-w * pivot.x, -h * pivot.y, w, h};
}

Vector3 RectTransform::GetLocalPosition() const {
    if (!ParentRect() && GetGameObject() && GetGameObject()->GetComponent<Canvas>()) {
        Vector2 s = Canvas::Size();
        // Cancels the pivot offset in GetRect, so the root's lower left corner falls on the canvas
        // origin whatever its pivot.
        return {s.x * pivot.x, s.y * pivot.y, 0};
    }
    Rect pr = ParentRectLocal();
    Vector2 amin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
    Vector2 amax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
    // The reference point lies between the anchors at the fraction given by the element's own
    // pivot; the anchored position is the offset from there.
    Vector2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector3 cur = GetLocalPosition();
    // The reference point does not depend on the anchored position, so adding the difference is
    // enough and the anchors stay as they are.
    SetAnchoredPosition(anchoredPosition + Vector2{p.x - cur.x, p.y - cur.y});
    z = p.z;
}

Affine2D RectTransform::LocalToParent() const {
    // Orthographic projection of scale-then-rotate onto the plane.
    Vector3 ex = localRotation.Rotate({localScale.x, 0, 0});
    Vector3 ey = localRotation.Rotate({0, localScale.y, 0});
    Vector3 p = GetLocalPosition();
    // The z parts of both axes are dropped: a turn of 60 degrees about y leaves ex.x at half its
    // scale, so the element is drawn half as wide.
    return {ex.x, ex.y, ey.x, ey.y, p.x, p.y};
}

Affine2D RectTransform::LocalToCanvas() const {
    Affine2D m = LocalToParent();
    // The right-hand map applies first, so each ancestor is multiplied on the left. The climb ends
    // at the first parent object without a RectTransform.
    for (RectTransform* p = ParentRect(); p; p = p->ParentRect()) m = p->LocalToParent() * m;
    return m;
}

Vector3 RectTransform::GetPosition() const {
    Vector2 p = LocalToCanvas().Apply({0, 0});
    return {p.x, p.y, z};
}

void RectTransform::SetPosition(Vector3 p) {
    Vector2 local{p.x, p.y};
    // A canvas position must be taken back into the parent's space, since SetLocalPosition works
    // there.
    if (RectTransform* parent = ParentRect()) local = parent->LocalToCanvas().Inverse().Apply(local);
    SetLocalPosition({local.x, local.y, p.z});
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = GetRect();
    Affine2D m = LocalToCanvas();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsCanvasPoint(Vector2 p) const {
    Affine2D m = LocalToCanvas();
    // The inverse of such a map is the identity, which would compare the canvas point with a rect
    // in local space.
    if (m.Determinant() == 0) return false;
    return GetRect().Contains(m.Inverse().Apply(p));
}

}  // namespace engine

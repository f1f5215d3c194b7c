// Something the canvas draws (an image or a label). Disabling it hides it; as a raycast
// target it catches pointer presses, so an opaque panel blocks what lies beneath.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Redraw.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color GetColor() const { return color; }
    void SetColor(Color c) { Redraw::Assign(color, c); }
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }
    // Set by a button's colour transition; multiplies the colour when drawn.
    Color GetStateTint() const { return stateTint; }
    void SetStateTint(Color c) { Redraw::Assign(stateTint, c); }
    RectTransform* GetRectTransform() const;

protected:
    void Awake() override;

    Color color = Color::White();
    Color stateTint = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine

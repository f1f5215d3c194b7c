// A pressable element: clicks when pressed and released over it while interactable; tints its
// target graphic for pressed and disabled states.
#pragma once
#include <cstdint>
#include "engine/core/Behaviour.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Behaviour {
public:
    ClickEvent onClick;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool v);
    // Interactable itself, active, enabled, and not inside a non-interactable group.
    bool IsInteractableInHierarchy() const;
    Graphic* GetTargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic = g; }
    void SetPressed(bool pressed);
    // Raises onClick (what a completed press does).
    void Click();

    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    void Awake() override;
    void Update() override;
    // The tint follows presses and groups, each of which wakes the loop and marks a redraw.
    float UpdateDueIn() const override { return NoFramesNeeded; }

private:
    // Recomputes the hierarchy's verdict, then tints.
    void ApplyTint();
    void Tint();
    Ref<Graphic> targetGraphic;
    // The verdict of IsInteractableInHierarchy as of HierarchyVersion `tintVersion`.
    uint64_t tintVersion = 0;
    bool interactableInHierarchy = true;
    bool interactable = true;
    bool pressed = false;
};

}  // namespace engine

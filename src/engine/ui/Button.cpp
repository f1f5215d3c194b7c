/*
 * Keeps the button's tint in step with its own state and with the groups above it. Awake,
 * SetInteractable and SetPressed go through ApplyTint, which walks the tree and stores the verdict
 * with the current HierarchyVersion. Update repeats that walk only when the stored version is out
 * of date, and otherwise tints from the stored verdict.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::Awake() {
    RectTransform::Of(GetGameObject());
    if (!targetGraphic) targetGraphic = GetGameObject()->GetComponent<Graphic>();
    ApplyTint();
}

void Button::Update() {
    // Colours are public fields, so the tint is set again each frame; the walk up the tree only
    // when something it reads may have changed.
    if (tintVersion != HierarchyVersion::Current())
        ApplyTint();
    else
        Tint();
}

void Button::SetInteractable(bool v) {
    interactable = v;
    ApplyTint();
}

bool Button::IsInteractableInHierarchy() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the button's own object, so a group on it counts too. A group that
    // ignores its parents is still tested itself before it ends the walk.
    for (GameObject* g = GetGameObject(); g; g = g->GetParent()) {
        if (auto* cg = g->GetComponent<CanvasGroup>()) {
            if (!cg->IsInteractable()) return false;
            if (cg->GetIgnoreParentGroups()) break;
        }
    }
    return true;
}

void Button::SetPressed(bool p) {
    pressed = p;
    ApplyTint();
}

void Button::ApplyTint() {
    tintVersion = HierarchyVersion::Current();
    interactableInHierarchy = IsInteractableInHierarchy();
    Tint();
}

void Button::Tint() {
    if (Graphic* g = targetGraphic.Get())
        g->SetStateTint(!interactableInHierarchy ? disabledColor : (pressed ? pressedColor : normalColor));
}

void Button::Click() {
    onClick.Invoke();
}

}  // namespace engine

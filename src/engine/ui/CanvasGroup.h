// Alpha and input switches for a whole subtree (fading popups, blocking input).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Redraw.h"

namespace engine {

class CanvasGroup final : public Behaviour {
public:
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { Redraw::Assign(alpha, a < 0 ? 0.f : (a > 1 ? 1.f : a)); }
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool v) {  // buttons below tint
        if (interactable != v) HierarchyVersion::Bump();
        Redraw::Assign(interactable, v);
    }
    // Off: nothing under it catches pointer presses (they fall through to what lies beneath).
    bool GetBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }
    bool GetIgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) {
        if (ignoreParentGroups != v) HierarchyVersion::Bump();
        Redraw::Assign(ignoreParentGroups, v);
    }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine

/*
 * Routes pointer events to buttons from a hook in the Input phase. ProcessPointer lays out the
 * canvases first so that hit tests see current rects, then finds the top graphic under each event
 * and climbs to an enabled button. The button held down is kept in pressedButton between frames,
 * so a press and its release may arrive in different frames.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Ref<Button> pressedButton;

void Raycast(GameObject* g, Vector2 p, bool blocked, Graphic*& top) {
    if (g->IsDestroyed() || !g->IsActiveSelf()) return;
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->IsEnabled()) {
        // Ignoring the parents comes first, so a group can lift a block set above it and still
        // impose its own. Since blocked is passed by value, the change reaches this subtree but
        // not the siblings.
        if (cg->GetIgnoreParentGroups()) blocked = false;
        if (!cg->GetBlocksRaycasts()) blocked = true;
    }
    if (!blocked) {
        std::vector<Graphic*> gs;
        g->GetComponents(gs);
        for (auto* gr : gs)
            if (gr->IsEnabled() && gr->IsRaycastTarget() && gr->GetRectTransform()->ContainsCanvasPoint(p))
                top = gr;
    }
    // Later children draw over earlier ones, so the last hit in this walk is the topmost.
    for (size_t i = 0; i < g->GetChildCount(); ++i) Raycast(g->GetChild(i), p, blocked, top);
}
}  // namespace

void EventSystem::Install() {
    if (World::HasHook("ui.events")) return;
    World::AddHook(World::Phase::Input, "ui.events", [] { ProcessPointer(); });
}

void EventSystem::UpdateLayout() {
    for (GameObject* r : World::Roots())
        if (auto* c = r->GetComponent<Canvas>(); c && r->IsActiveSelf()) c->UpdateLayout();
}

Graphic* EventSystem::RaycastTop(Vector2 p) {
    Graphic* top = nullptr;
    for (GameObject* r : World::Roots())
        if (r->GetComponent<Canvas>()) Raycast(r, p, false, top);
    return top;
}

Button* EventSystem::ButtonAt(Vector2 p) {
    Graphic* top = RaycastTop(p);
    if (!top) return nullptr;
    // A label or icon inside a button therefore passes its press up to it. If the top graphic has
    // no button above it, the press stops there and does not reach buttons beneath.
    for (GameObject* g = top->GetGameObject(); g; g = g->GetParent())
        if (auto* b = g->GetComponent<Button>(); b && b->IsEnabled()) return b;
    return nullptr;
}

void EventSystem::ProcessPointer() {
    const auto& events = Input::PointerEvents();
    if (events.empty()) return;
    UpdateLayout();
    for (const auto& e : events) {
        Vector2 p = Canvas::ScreenToCanvas(e.screen);
        Button* b = ButtonAt(p);
        if (e.kind == Input::PointerEvent::Kind::Down) {
            if (Button* old = pressedButton.Get()) old->SetPressed(false);
            // Pressing empty space or a button that is not interactable stores null, so the later
            // release clicks nothing.
            pressedButton = (b && b->IsInteractableInHierarchy()) ? b : nullptr;
            if (Button* nb = pressedButton.Get()) nb->SetPressed(true);
        } else {
            Button* pressed = pressedButton.Get();
            // The held button is forgotten and its pressed tint removed before Click runs the
            // handlers.
            pressedButton = nullptr;
            if (pressed) pressed->SetPressed(false);
            // The release must land on the button that was pressed. Interactability is asked again
            // because it may have changed since the press.
            if (pressed && pressed == b && b->IsInteractableInHierarchy()) b->Click();
        }
    }
}

}  // namespace engine

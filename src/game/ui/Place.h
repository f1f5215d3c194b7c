// Where an element sits in its parent: filling it, centred, or as a bar along an edge. Each
// takes an object or any of its components and returns what it was given, so a builder's result
// can be placed in the same expression: Place::Centre(Ui::Label(...), {900, 120}).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Insets.h"

namespace game {

class Place {
public:
    static engine::GameObject* Fill(engine::GameObject* obj, Insets insets = {}) {
        engine::RectTransform::Of(obj)->Stretch(insets.left, insets.bottom, insets.right, insets.top);
        return obj;
    }
    // Anchored at the parent's centre; `offset` moves it from there.
    static engine::GameObject* Centre(engine::GameObject* obj, engine::Vector2 size,
                                      engine::Vector2 offset = {}) {
        engine::RectTransform::Of(obj)->Place({0.5f, 0.5f}, size, offset);
        return obj;
    }
    // Centred across the top, its top edge `fromTop` below the parent's.
    static engine::GameObject* Top(engine::GameObject* obj, engine::Vector2 size, float fromTop = 0) {
        engine::RectTransform::Of(obj)->Place({0.5f, 1}, size, {0, -fromTop}, {0.5f, 1});
        return obj;
    }
    // Full width along the top or bottom edge, `inset` from both sides.
    static engine::GameObject* TopBar(engine::GameObject* obj, float height, float inset = 0) {
        return Bar(obj, 1, height, inset, 0);
    }
    static engine::GameObject* BottomBar(engine::GameObject* obj, float height, float inset = 0,
                                         float fromBottom = 0) {
        return Bar(obj, 0, height, inset, fromBottom);
    }
    // A fixed size at the centre: what a row, column or grid needs of its children.
    static engine::GameObject* Size(engine::GameObject* obj, engine::Vector2 size) {
        return Centre(obj, size);
    }

    template <class C>
    static C* Fill(C* c, Insets insets = {}) {
        Fill(c->GetGameObject(), insets);
        return c;
    }
    template <class C>
    static C* Centre(C* c, engine::Vector2 size, engine::Vector2 offset = {}) {
        Centre(c->GetGameObject(), size, offset);
        return c;
    }
    template <class C>
    static C* Top(C* c, engine::Vector2 size, float fromTop = 0) {
        Top(c->GetGameObject(), size, fromTop);
        return c;
    }
    template <class C>
    static C* TopBar(C* c, float height, float inset = 0) {
        TopBar(c->GetGameObject(), height, inset);
        return c;
    }
    template <class C>
    static C* BottomBar(C* c, float height, float inset = 0, float fromBottom = 0) {
        BottomBar(c->GetGameObject(), height, inset, fromBottom);
        return c;
    }
    template <class C>
    static C* Size(C* c, engine::Vector2 size) {
        Size(c->GetGameObject(), size);
        return c;
    }

private:
    static engine::GameObject* Bar(engine::GameObject* obj, float edge, float height, float inset,
                                   float offset) {
        auto* rt = engine::RectTransform::Of(obj);
        rt->SetAnchors({0, edge}, {1, edge});
        rt->SetPivot({0.5f, edge});
        rt->SetSizeDelta({-2 * inset, height});
        rt->SetAnchoredPosition({0, edge == 0 ? offset : -offset});
        return obj;
    }
};

}  // namespace game

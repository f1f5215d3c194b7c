// A fresh world with a 1080x1920 canvas for the toolkit's piece tests, and the canvas rect of
// any element after layout.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

class UiPieceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Canvas::SetScreenSize(1080, 1920);
        scope = std::make_unique<engine::World::BuildScope>();
        canvas = Ui::Canvas("Page", Theme::FlatBackground);
    }
    void TearDown() override {
        scope.reset();
        engine::World::Reset();
    }
    // Ends the build, so the next frames run the objects' life cycle.
    void Built() { scope.reset(); }

    static engine::Rect CanvasRect(engine::GameObject* obj) {
        engine::EventSystem::UpdateLayout();
        engine::Vector2 c[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    template <class C>
    static engine::Rect CanvasRect(C* c) {
        return CanvasRect(c->GetGameObject());
    }

    std::unique_ptr<engine::World::BuildScope> scope;
    engine::GameObject* canvas = nullptr;
};

}  // namespace game

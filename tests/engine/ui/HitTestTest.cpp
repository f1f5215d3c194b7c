/*
 * Checks where a pointer press lands in a canvas tree and where layout groups put their children.
 * The fixture builds a bare canvas in a window half the reference size and installs the event
 * system; tests add boxes and buttons, then send presses given in canvas units. A press is
 * converted to screen pixels, queued as down and up, and handled by one world step, after which
 * click counters tell who received it. Layout tests need no frame: they run the layout pass
 * directly and read the positions.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
class Ui : public ::testing::Test {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        World::Reset();
        // One pixel is two canvas units here, so the canvas measures 1080 by 1920 and its centre
        // is (540, 960), the point most tests press.
        Canvas::SetScreenSize(540, 960);  // half the reference size
        World::BuildScope scope;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform::Of(canvas);
        EventSystem::Install();
    }
    void TearDown() override { World::Reset(); }

    // Anchors the box to its parent's centre, so a position of (0, 0) is the middle of the parent.
    // The Image gives the box something for a press to hit.
    GameObject* Box(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
        World::BuildScope scope;
        auto* g = GameObject::Create(name, parent);
        RectTransform::Of(g)->Place({0.5f, 0.5f}, size, pos);
        g->AddComponent<Image>();
        return g;
    }
    Button* MakeButton(const char* name, GameObject* parent, Vector2 pos, int* clicks) {
        auto* g = Box(name, parent, pos, {200, 100});
        auto* b = g->AddComponent<Button>();
        // The counter is wired as a persistent listener, the kind RemoveAllListeners leaves in
        // place. It keeps the raw pointer, so the caller's int must live as long as the button can
        // be clicked.
        b->onClick.AddPersistent([clicks] { ++*clicks; });
        return b;
    }
    void Press(Vector2 canvasPoint) {
        Vector2 s = Canvas::CanvasToScreen(canvasPoint);
        // Both events are queued before the step, so one frame sees the whole click.
        Input::QueuePointer({Input::PointerEvent::Kind::Down, s});
        Input::QueuePointer({Input::PointerEvent::Kind::Up, s});
        World::Step(1 / 60.f);
    }
};

TEST_F(Ui, CanvasScalesReferenceToWindow) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
    EXPECT_EQ(Canvas::Size(), (Vector2{1080, 1920}));
    Canvas::SetScreenSize(1000, 1000);  // a square window widens nothing: the height limits
    // The height gives a scale of 1000 / 1920, about 0.52, so the 1000 pixel width becomes about
    // 1920 canvas units.
    EXPECT_NEAR(Canvas::Size().y, 1920, 0.01);
    EXPECT_GT(Canvas::Size().x, 1080);
}

TEST_F(Ui, WithoutAReferenceAreaOneCanvasUnitIsOnePixel) {
    const EngineSettings before = EngineSettings::Get();
    EngineSettings none = before;
    none.referenceResolution = {0, 0};
    EngineSettings::Set(none);
    const float scale = Canvas::ScaleFactor();
    const Vector2 size = Canvas::Size(), screen = Canvas::CanvasToScreen({10, 20});
    // The settings are global, so they are put back before the first expectation and nothing below
    // runs with the changed ones. The results were copied out beforehand.
    EngineSettings::Set(before);
    EXPECT_FLOAT_EQ(scale, 1);
    EXPECT_EQ(size, (Vector2{540, 960}));
    // Screen y runs down from the top while canvas y runs up: 960 - 20 = 940.
    EXPECT_EQ(screen, (Vector2{10, 940}));
}

TEST_F(Ui, PressGoesToTopmostInteractableButton) {
    int under = 0, over = 0;
    MakeButton("Under", canvas, {0, 0}, &under);
    // Created later under the same parent, so it is drawn above the first button and is asked
    // first.
    auto* top = MakeButton("Over", canvas, {0, 0}, &over);
    Press({540, 960});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // A non-interactable button on top still catches the press (its image blocks).
    top->SetInteractable(false);
    Press({540, 960});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Hidden: the press reaches the one below.
    top->GetGameObject()->SetActive(false);
    Press({540, 960});
    EXPECT_EQ(under, 1);
    // Outside both: nothing.
    Press({50, 50});
    // The buttons cover x 440..640 and y 910..1010, so (50, 50) misses them and the count stays
    // where it was.
    EXPECT_EQ(under, 1);
}

TEST_F(Ui, BlockingCanvasGroupStopsPressesAndNonBlockingLetsThrough) {
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, &clicks);
    // Covers the whole canvas and comes after the button, so its image lies between the pointer
    // and the button until the group stops blocking.
    auto* blocker = Box("Blocker", canvas, {0, 0}, {1080, 1920});
    auto* group = blocker->AddComponent<CanvasGroup>();
    Press({540, 960});
    EXPECT_EQ(clicks, 0);
    group->SetBlocksRaycasts(false);
    Press({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, NonInteractableGroupDisablesButtonsInside) {
    int clicks = 0;
    auto* panel = Box("Panel", canvas, {0, 0}, {600, 600});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* b = MakeButton("Button", panel, {0, 0}, &clicks);
    group->SetInteractable(false);
    // The verdict is asked for before any frame has run, so it must follow the group at once.
    EXPECT_FALSE(b->IsInteractableInHierarchy());
    Press({540, 960});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Press({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, CodeListenersRemovedSceneWiringKept) {
    int scene = 0, code = 0;
    auto* b = MakeButton("Button", canvas, {0, 0}, &scene);
    b->onClick.AddListener([&] { ++code; });
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { ++code; });
    Press({540, 960});
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(code, 1);
}

TEST_F(Ui, FlippedEdgeOnElementCatchesNothing) {
    int clicks = 0;
    auto* b = MakeButton("Button", canvas, {0, 0}, &clicks);
    // Turned edge-on, the button has no width left on screen, so even a press at its exact centre
    // misses.
    RectTransform::Of(b->GetGameObject())->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Press({540, 960});
    EXPECT_EQ(clicks, 0);
    RectTransform::Of(b->GetGameObject())->SetLocalRotation(Quaternion::Euler(0, 60, 0));  // half as wide
    // The half width shrinks from 100 to 100 * cos 60 = 50 units, so 40 from the centre hits and
    // 60 misses.
    Press({540 + 40, 960});
    EXPECT_EQ(clicks, 1);
    Press({540 + 60, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, GridFromUpperRightPutsFirstColumnAtTheRight) {
    auto* board = Box("Board", canvas, {0, 0}, {500, 200});
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 10; ++i) cells.push_back(RectTransform::Of(Box("Cell", board, {}, {10, 10})));
    EventSystem::UpdateLayout();
    // Board spans x 290..790, y 860..1060 in canvas units.
    EXPECT_NEAR(cells[0]->GetPosition().x, 740, 0.01);
    EXPECT_NEAR(cells[0]->GetPosition().y, 1010, 0.01);
    EXPECT_NEAR(cells[4]->GetPosition().x, 340, 0.01);
    EXPECT_NEAR(cells[5]->GetPosition().y, 910, 0.01);
    // A scaled cell keeps its centre.
    cells[1]->SetLocalScale({1.12f, 1.12f, 1});
    EventSystem::UpdateLayout();
    EXPECT_NEAR(cells[1]->GetPosition().x, 640, 0.01);
}

TEST_F(Ui, RowReversedRunsRightToLeft) {
    auto* row = Box("Row", canvas, {0, 0}, {300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->reverseArrangement = true;
    h->spacing = 10;
    auto* a = RectTransform::Of(Box("A", row, {}, {50, 50}));
    auto* b = RectTransform::Of(Box("B", row, {}, {50, 50}));
    EventSystem::UpdateLayout();
    EXPECT_GT(a->GetPosition().x, b->GetPosition().x);
    // One cell width plus the spacing: 50 + 10 = 60.
    EXPECT_NEAR(a->GetPosition().x - b->GetPosition().x, 60, 0.01);
}
}  // namespace

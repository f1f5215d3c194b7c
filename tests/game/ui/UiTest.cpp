// The page builders and placements: what a page gets from one call, laid out right to left.
#include "game/ui/Ui.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Column.h"
#include "game/ui/Counter.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// Builds pages from the Ui, Column and Place helpers and checks the components they set up and
// where layout puts them. Each test starts from a cleared world with a 1080x1920 canvas, adds
// elements to it and measures them through CanvasRect, which runs layout first and gives rects
// with their origin at the canvas's bottom left. The build scope opens before the canvas is made
// and stays open until TearDown, which closes it before the world is cleared.
class UiTest : public ::testing::Test {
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

    // The element's rect in canvas units, after layout.
    static Rect CanvasRect(GameObject* obj) {
        // Without this pass the corners could still be those from before the element was placed or
        // its siblings were added.
        engine::EventSystem::UpdateLayout();
        Vector2 c[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(c);
        // Corner 0 is the bottom left and corner 2 the top right, so y grows upwards and the
        // differences are the width and height.
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    template <class C>
    static Rect CanvasRect(C* c) {
        return CanvasRect(c->GetGameObject());
    }

    std::unique_ptr<engine::World::BuildScope> scope;
    // SetUp fills this anew for each test; the fixture does not delete it.
    GameObject* canvas = nullptr;
};

TEST_F(UiTest, CanvasHasAFullScreenBackgroundThatCatchesPresses) {
    GameObject* bg = canvas->Find("Background");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(CanvasRect(bg), (Rect{0, 0, 1080, 1920}));
    auto* image = bg->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetColor(), Theme::FlatBackground.tint);
    EXPECT_TRUE(image->IsRaycastTarget());
}

TEST_F(UiTest, LabelTakesItsWholeStyleAndNeverCatchesPresses) {
    struct Case {
        const TextStyle* style;
        bool bestFit;
    };
    // Title alone is expected to shrink to fit, so the minimum size is compared only there.
    for (Case c : {Case{&Theme::Title, true}, Case{&Theme::Body, false}, Case{&Theme::KeyLabel, false}}) {
        engine::RtlText* label = Ui::Label(canvas, "Label", "سلام", *c.style);
        EXPECT_EQ(label->GetText(), "سلام");
        EXPECT_EQ(label->GetFontSize(), c.style->size);
        EXPECT_EQ(label->GetColor(), c.style->colour);
        EXPECT_EQ(label->IsBold(), c.style->bold);
        EXPECT_EQ(label->GetAlignment(), c.style->alignment);
        EXPECT_EQ(label->GetWrap(), c.style->wrap);
        EXPECT_EQ(label->GetBestFit(), c.bestFit);
        if (c.bestFit) {
            EXPECT_EQ(label->GetMinFontSize(), c.style->minSize);
        }
        EXPECT_FALSE(label->IsRaycastTarget());
    }
}

TEST_F(UiTest, ButtonKeepsItsSceneHandlerWhenCodeHandlersAreRemoved) {
    int clicks = 0;
    engine::Button* button = Ui::Button(canvas, "Play", "بازی", Theme::Primary, [&clicks] { ++clicks; });
    EXPECT_EQ(CanvasRect(button).width, Theme::Primary.size.x);
    EXPECT_EQ(CanvasRect(button).height, Theme::Primary.size.y);
    auto* label = button->GetGameObject()->Find("Label")->GetComponent<engine::RtlText>();
    EXPECT_EQ(label->GetText(), "بازی");
    EXPECT_EQ(label->GetColor(), Theme::ButtonLabel.colour);

    // The handler given to Ui::Button has to survive this call, which is why the click below still
    // counts once.
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 1);

    engine::Button* bare = Ui::Button(canvas, "Icon", "", Theme::Primary);
    EXPECT_EQ(bare->GetGameObject()->GetChildCount(), 0u) << "no text, no label";
}

TEST_F(UiTest, RowsRunRightToLeftColumnsTopDownGridsFromTheTopRight) {
    // The row is wider than its two children need, so the test shows which side they start from;
    // the grid is exactly 3 cells of 100 and 2 gaps of 10 wide, and 2 cells and 1 gap high.
    auto* row = Place::Centre(Ui::Row(canvas, "Row", Theme::SpaceS), {600, 100});
    auto* column = Place::Centre(Column::Build(canvas, "Column", Theme::SpaceS, {}), {100, 600});
    auto* grid = Place::Centre(Ui::Grid(canvas, "Grid", {100, 100}, {10, 10}, 3), {320, 210});
    // First index is the container (row, column, grid), second the order in which the child was
    // added.
    GameObject* kids[3][2];
    for (int i = 0; i < 2; ++i) {
        kids[0][i] = Place::Size(Ui::Node(row->GetGameObject(), "R" + std::to_string(i)), {100, 100});
        kids[1][i] = Place::Size(Ui::Node(column->GetGameObject(), "C" + std::to_string(i)), {100, 100});
        kids[2][i] = Place::Size(Ui::Node(grid->GetGameObject(), "G" + std::to_string(i)), {100, 100});
    }
    EXPECT_GT(CanvasRect(kids[0][0]).x, CanvasRect(kids[0][1]).x);
    // Left edges are one child's width plus one gap apart, so the row neither stretches its
    // children nor spreads them over its 600 units.
    EXPECT_FLOAT_EQ(CanvasRect(kids[0][0]).x - CanvasRect(kids[0][1]).x, 100 + Theme::SpaceS);
    EXPECT_GT(CanvasRect(kids[1][0]).y, CanvasRect(kids[1][1]).y);
    // The first cell touches the grid's right and top edges; with 3 columns the second stays in
    // the same line, to its left.
    EXPECT_FLOAT_EQ(CanvasRect(kids[2][0]).Max().x, CanvasRect(grid).Max().x);
    EXPECT_FLOAT_EQ(CanvasRect(kids[2][0]).Max().y, CanvasRect(grid).Max().y);
    EXPECT_LT(CanvasRect(kids[2][1]).x, CanvasRect(kids[2][0]).x);
}

TEST_F(UiTest, PlacementsPutElementsWhereTheySay) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything; each has
        // its sizes written in.
        GameObject* (*place)(GameObject*);
        Rect expected;
    };
    // Expected rects follow from the 1080x1920 canvas. Fill takes left, bottom, right and top
    // margins: 1080 - 10 - 30 = 1040 wide and 1920 - 20 - 40 = 1860 high. Centre gives x = (1080 -
    // 200) / 2 = 440 and y = (1920 - 100) / 2 + 50 = 960, so a positive offset moves up. Top gives
    // y = 1920 - 30 - 100 = 1790. The bars lose their side margin twice: 1080 - 2 * 16 = 1048 and
    // 1080 - 2 * 10 = 1060.
    const Case cases[] = {
        {"fill",
         [](GameObject* g) {
             return Place::Fill(g, {10, 20, 30, 40});
         },
         {10, 20, 1040, 1860}},
        {"centre",
         [](GameObject* g) {
             return Place::Centre(g, {200, 100}, {0, 50});
         },
         {440, 960, 200, 100}},
        {"top",
         [](GameObject* g) {
             return Place::Top(g, {200, 100}, 30);
         },
         {440, 1790, 200, 100}},
        {"top bar", [](GameObject* g) { return Place::TopBar(g, 150, 16); }, {16, 1770, 1048, 150}},
        {"bottom bar", [](GameObject* g) { return Place::BottomBar(g, 140, 10, 40); }, {10, 40, 1060, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each placement gets a new node directly under the canvas, so no case depends on an
        // earlier one.
        const Rect r = CanvasRect(c.place(Ui::Node(canvas, c.name)));
        EXPECT_NEAR(r.x, c.expected.x, 1e-3);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3);
    }
}

TEST_F(UiTest, CounterShowsItsIconAtTheRightAndKeepsDigitsInOrder) {
    Counter* counter =
        Place::Centre(Ui::Counter(canvas, "Coins", "icon_coin", Theme::CounterValue), {300, 90});
    ASSERT_TRUE(counter->value);
    ASSERT_TRUE(counter->icon);
    EXPECT_TRUE(counter->value->GetPreserveNumbers());
    counter->SetValue(1250);
    EXPECT_EQ(counter->value->GetText(), "1250");
    EXPECT_EQ(counter->value->GetGameObject()->GetPath(), "Page/Coins/Value");

    const Rect box = CanvasRect(counter);
    // Centred on the canvas: (1080 - 300) / 2 = 390 and (1920 - 90) / 2 = 915.
    EXPECT_EQ(box, (Rect{390, 915, 300, 90}));
    const Rect icon = CanvasRect(counter->icon.Get());
    EXPECT_FLOAT_EQ(icon.Max().x, box.Max().x);
    EXPECT_FLOAT_EQ(icon.Center().y, box.Center().y);
    const Rect value = CanvasRect(counter->value.Get());
    EXPECT_LE(value.Max().x, icon.x) << "the number never runs under the icon";
    // The value starts at the counter's left edge and ends at or before the icon, so a change to
    // the icon's width has to move the value's right edge too.
    EXPECT_FLOAT_EQ(value.x, box.x);
}

}  // namespace
}  // namespace game

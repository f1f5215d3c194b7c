// The panel column: parts from the top down at the theme's spacing, hidden parts closing up,
// spanning parts as wide as the column, the height a panel needs for what it holds, and the two
// stacks of a wide panel.
#include "game/ui/Column.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// The tests fill a 900 x 1000 panel, or a card of their own, with parts of known size and compare
// the resulting rectangles with sums of part heights and theme spacings. Part adds a node to the
// shared column, and CanvasRect lays the page out before it measures. The later tests put a column
// straight on a card, where FitHeight sets the card's height and Shape switches between the
// upright and the wide form.
class ColumnTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Canvas::SetScreenSize(1080, 1920);
        scope = std::make_unique<engine::World::BuildScope>();
        canvas = Ui::Canvas("Page", Theme::FlatBackground);
        panel = Place::Centre(Ui::Node(canvas, "Panel"), {900, 1000});
        column = Column::Build(panel, "Column");
    }
    void TearDown() override {
        scope.reset();
        engine::World::Reset();
    }
    // Layout runs on each call, so a rectangle read after SetActive or a new panel size already
    // shows the change. Rectangles kept from earlier calls do not follow.
    static Rect CanvasRect(GameObject* obj) {
        engine::EventSystem::UpdateLayout();
        Vector2 c[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // The node is made under the column's own object and then handed to Add, which gives it its
    // size and its place after the parts added before it.
    GameObject* Part(const std::string& name, Vector2 size) {
        return column->Add(Ui::Node(column->GetGameObject(), name), size);
    }

    std::unique_ptr<engine::World::BuildScope> scope;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    Column* column = nullptr;
};

TEST_F(ColumnTest, StacksPartsFromThePaddedTopAtTheThemeSpacing) {
    GameObject* title = Part("Title", {700, 120});
    GameObject* button = Part("Button", {640, 140});
    GameObject* small = Part("Small", {480, 120});
    const Rect box = CanvasRect(panel);
    const Rect t = CanvasRect(title), b = CanvasRect(button), s = CanvasRect(small);
    EXPECT_FLOAT_EQ(t.Max().y, box.Max().y - Theme::SpaceXL);
    // y grows upwards, so the space between two parts is the lower edge of the upper one less the
    // top of the lower one.
    EXPECT_FLOAT_EQ(t.y - b.Max().y, Theme::SpaceM);
    EXPECT_FLOAT_EQ(b.y - s.Max().y, Theme::SpaceM);
    for (const Rect& r : {t, b, s}) EXPECT_FLOAT_EQ(r.Center().x, box.Center().x);
    EXPECT_EQ(b.width, 640);
    EXPECT_EQ(b.height, 140);
    // Three parts have two spacings between them, and the padding counts at the top and at the
    // bottom: 380 units of parts, plus 2 SpaceXL and 2 SpaceM.
    EXPECT_FLOAT_EQ(column->ContentHeight(), 2 * Theme::SpaceXL + 120 + 140 + 120 + 2 * Theme::SpaceM);
}

TEST_F(ColumnTest, AHiddenPartTakesNoRoomAndComesBackInItsPlace) {
    GameObject* first = Part("First", {400, 100});
    GameObject* middle = Part("Middle", {400, 100});
    GameObject* last = Part("Last", {400, 100});
    middle->SetActive(false);
    EXPECT_FLOAT_EQ(CanvasRect(first).y - CanvasRect(last).Max().y, Theme::SpaceM);
    // Both the hidden part's 100 and one of the two spacings must go; otherwise a double space
    // would remain where it stood.
    EXPECT_FLOAT_EQ(column->ContentHeight(), 2 * Theme::SpaceXL + 200 + Theme::SpaceM);
    middle->SetActive(true);
    EXPECT_GT(CanvasRect(middle).y, CanvasRect(last).y);
    EXPECT_LT(CanvasRect(middle).y, CanvasRect(first).y);
}

TEST_F(ColumnTest, AGapPushesTheNextPartDownByExactlyItsHeight) {
    GameObject* first = Part("First", {400, 100});
    column->Gap(60);
    GameObject* second = Part("Second", {400, 100});
    // The gap adds its 60 to the one usual spacing. It does not count as a part with a spacing on
    // both sides, which would give 2 SpaceM + 60.
    EXPECT_FLOAT_EQ(CanvasRect(first).y - CanvasRect(second).Max().y, Theme::SpaceM + 60);
}

TEST_F(ColumnTest, AZeroWidthPartSpansTheColumnInsideItsPadding) {
    // A width of 0 asks for the column's inner width, while the height of 200 is taken as given.
    engine::RtlText* label =
        column->Add(Ui::Label(column->GetGameObject(), "Text", "متن", Theme::PanelBody), Vector2{0, 200});
    const Rect r = CanvasRect(label->GetGameObject());
    EXPECT_FLOAT_EQ(r.width, 900 - 2 * Theme::SpaceXL);
    EXPECT_FLOAT_EQ(r.height, 200);
    // The panel grows: the part follows.
    Place::Centre(panel, {1000, 1000});
    EXPECT_FLOAT_EQ(CanvasRect(label->GetGameObject()).width, 1000 - 2 * Theme::SpaceXL);
}

// A popup's panel laid out in place: its parts keep their paths, and the panel fits what shows.
TEST_F(ColumnTest, OnAPanelItsPartsStayItsChildrenAndThePanelFitsThem) {
    // The card starts with no height, so the height measured below can only come from FitHeight.
    GameObject* card = Place::Centre(Ui::Node(canvas, "Card"), {900, 0});
    Column* own = Column::On(card, Theme::SpaceL);
    GameObject* title = own->Add(Ui::Node(card, "Title"), {0, 110});
    GameObject* button = own->Add(Ui::Node(card, "Button"), {560, 140});
    GameObject* extra = own->Add(Ui::Node(card, "Extra"), {420, 120});
    // The column sits on the card itself, so no extra level enters the path and lookups by path
    // still find the button.
    EXPECT_EQ(engine::World::FindByPath("Page/Card/Button"), button);
    // The larger content comes first, so the second round shows that the panel also shrinks. Its
    // parts take 110 + 140 + 120 = 370 units with the extra one and 250 without it, and one
    // spacing goes as well.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        extra->SetActive(shown);
        // Called after the part is switched, so that the height is worked out from the parts now
        // showing.
        own->FitHeight();
        const Rect box = CanvasRect(card);
        GameObject* last = shown ? extra : button;
        EXPECT_FLOAT_EQ(box.width, 900);
        EXPECT_FLOAT_EQ(box.Max().y - CanvasRect(title).Max().y, Theme::SpaceXL);
        EXPECT_FLOAT_EQ(CanvasRect(last).y - box.y, Theme::SpaceXL) << "the panel ends under its last part";
        EXPECT_FLOAT_EQ(CanvasRect(title).width, 900 - 2 * Theme::SpaceXL);
    }
}

// Turned: the parts with a side stand in two stacks (the first side at the right), a part
// between them without one keeps to the side before it, the rest span above and below; the
// panel takes the stacks' size, and back upright everything is where it was.
TEST_F(ColumnTest, AWidePanelStandsItsSidedPartsInTwoStacksAndTurnsBack) {
    GameObject* card = Place::Centre(Ui::Node(canvas, "Card"), {900, 0});
    Column* own = Column::On(card, Theme::SpaceL);
    GameObject* title = own->Add(Ui::Node(card, "Title"), {0, 110});
    GameObject* first = own->Side(own->Add(Ui::Node(card, "First"), {400, 100}), 0);
    GameObject* second = own->Add(Ui::Node(card, "Second"), {400, 100});
    GameObject* chart = own->Side(own->Add(Ui::Node(card, "Chart"), {300, 150}), 1);
    // This part has no side either, but no sided part follows it, so it lies below both stacks and
    // does not join the chart's.
    GameObject* foot = own->Add(Ui::Node(card, "Foot"), {480, 140});
    own->FitHeight();
    // Taken after FitHeight and with the card included, so turning back has to restore the panel's
    // own size as well as its parts.
    std::vector<Rect> upright;
    for (GameObject* part : {card, title, first, second, chart, foot}) upright.push_back(CanvasRect(part));

    own->Shape(true);
    const Rect box = CanvasRect(card), t = CanvasRect(title), a = CanvasRect(first), b = CanvasRect(second),
               c = CanvasRect(chart), f = CanvasRect(foot);
    // The band is as high as the taller stack: First and Second with a spacing come to 200 +
    // SpaceL, against the chart's 150.
    const float band = 100 + Theme::SpaceL + 100;
    // Each stack is as wide as its widest part, 400 at the right and 300 at the left, with sideGap
    // between them.
    EXPECT_FLOAT_EQ(box.width, 2 * Theme::SpaceXL + 400 + own->sideGap + 300);
    // The wide panel is three layers high, title, band and foot, hence two spacings. No FitHeight
    // call comes between, so Shape itself must set this size.
    EXPECT_FLOAT_EQ(box.height, 2 * Theme::SpaceXL + 110 + band + 140 + 2 * Theme::SpaceL);
    EXPECT_FLOAT_EQ(t.width, box.width - 2 * Theme::SpaceXL) << "the title spans the wide panel";
    EXPECT_FLOAT_EQ(t.y - a.Max().y, Theme::SpaceL);
    EXPECT_FLOAT_EQ(a.x, b.x) << "the unsided part keeps to the stack before it";
    EXPECT_FLOAT_EQ(a.y - b.Max().y, Theme::SpaceL);
    EXPECT_FLOAT_EQ(a.Max().x, box.Max().x - Theme::SpaceXL) << "the first side at the right";
    EXPECT_FLOAT_EQ(a.x - c.Max().x, own->sideGap);
    // The chart is 50 + SpaceL shorter than the band, and half of that is left free above it and
    // half below.
    EXPECT_FLOAT_EQ(c.Center().y, (a.Max().y + b.y) / 2) << "the shorter stack in the band's middle";
    EXPECT_FLOAT_EQ(b.y - f.Max().y, Theme::SpaceL);
    EXPECT_FLOAT_EQ(f.Center().x, box.Center().x);
    EXPECT_FLOAT_EQ(f.y - box.y, Theme::SpaceXL);

    own->Shape(false);
    size_t i = 0;
    // The parts must come in the same order as when they were recorded, because i pairs them by
    // position.
    for (GameObject* part : {card, title, first, second, chart, foot}) {
        const Rect r = CanvasRect(part), was = upright[i++];
        EXPECT_FLOAT_EQ(r.x, was.x) << part->GetName();
        EXPECT_FLOAT_EQ(r.y, was.y) << part->GetName();
        EXPECT_FLOAT_EQ(r.width, was.width) << part->GetName();
        EXPECT_FLOAT_EQ(r.height, was.height) << part->GetName();
    }
}

}  // namespace
}  // namespace game

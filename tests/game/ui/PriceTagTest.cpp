// The price tag: its amount and its colour follow the balance, and both colours read on the tag.
#include "game/ui/PriceTag.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Contrast.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {
namespace {

// Checks a price tag on a page canvas rebuilt for each test: which colour a price and a balance
// give, that number and coin stay apart, and that both colours contrast with the tag. SetUp clears
// the world and the clock and sets the screen size before it opens the build scope and makes the
// canvas; TearDown closes the scope, then clears the world again.
class PriceTagTest : public ::testing::Test {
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
    std::unique_ptr<engine::World::BuildScope> scope;
    engine::GameObject* canvas = nullptr;
};

TEST_F(PriceTagTest, ColourFollowsWhetherTheBalancePays) {
    PriceTag* tag = PriceTag::Build(canvas);
    ASSERT_TRUE(tag->value);
    EXPECT_EQ(tag->GetGameObject()->GetPath(), "Page/Price");
    EXPECT_TRUE(tag->value->GetPreserveNumbers());
    struct Case {
        int64_t price, balance;
        bool affordable;
    };
    // One short, exactly enough, plenty, a free price, a negative balance.
    const Case cases[] = {
        {120, 119, false}, {120, 120, true}, {120, 5000, true}, {0, 0, true}, {10, -5, false}};
    // One tag runs through the cases, so its colour has to switch both ways: at a price of 120 a
    // balance of 119 is short and 120 pays.
    for (const Case& c : cases) {
        tag->Show(c.price, c.balance);
        EXPECT_EQ(tag->value->GetText(), std::to_string(c.price));
        EXPECT_EQ(tag->Affordable(), c.affordable);
        EXPECT_EQ(tag->value->GetColor(), c.affordable ? Theme::PriceAffordable : Theme::PriceShort);
    }
    // The last case left the price at 10, so 300 pays until the price rises to 301, one above the
    // balance.
    tag->SetBalance(300);
    tag->SetPrice(301);
    EXPECT_EQ(tag->value->GetColor(), Theme::PriceShort) << "a price change alone recolours";
}

TEST_F(PriceTagTest, TheNumberNeverRunsUnderTheCoin) {
    PriceTag* tag = PriceTag::Build(canvas);
    engine::EventSystem::UpdateLayout();
    engine::Vector2 v[4], i[4];
    tag->value->GetRectTransform()->GetWorldCorners(v);
    tag->icon->GetRectTransform()->GetWorldCorners(i);
    // Corner 0 is the bottom left and corner 2 the top right: the number's right edge may touch
    // the coin's left edge but not pass it.
    EXPECT_LE(v[2].x, i[0].x);
    EXPECT_FALSE(tag->value->IsRaycastTarget()) << "a tag on a button leaves its presses to the button";
}

TEST_F(PriceTagTest, BothColoursReadOnTheTag) {
    for (engine::Color c : {Theme::PriceAffordable, Theme::PriceShort})
        EXPECT_GE(Contrast::Ratio(c, Theme::PriceTag.tint), 4.5f);
}

}  // namespace
}  // namespace game

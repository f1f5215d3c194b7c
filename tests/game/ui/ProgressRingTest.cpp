// The progress ring: a radial fill from twelve o'clock, clamped, over its track.
#include "game/ui/ProgressRing.h"

#include <cmath>
#include <limits>

#include "UiPieceFixture.h"

namespace game {
namespace {

using ProgressRingTest = UiPieceTest;

// Builds a ring 200 units wide, checks how its fill image is set up and that it covers the ring's
// own rect, then feeds it progress as a count of a target and as a plain fraction.
TEST_F(ProgressRingTest, FillsRadiallyClockwiseAndClamps) {
    ProgressRing* ring = ProgressRing::Build(canvas, "Ring", 200);
    ASSERT_TRUE(ring->fill);
    ASSERT_TRUE(ring->track);
    EXPECT_EQ(ring->fill->GetType(), engine::Image::Type::Filled);
    EXPECT_EQ(ring->fill->GetFillMethod(), engine::Image::FillMethod::Radial360);
    EXPECT_TRUE(ring->fill->IsFillClockwise());
    EXPECT_EQ(ring->Progress(), 0.f) << "a new ring is empty";
    EXPECT_EQ(CanvasRect(ring->fill.Get()), CanvasRect(ring));
    EXPECT_EQ(CanvasRect(ring).width, 200);

    struct Case {
        int done, target;
        float fill;
    };
    // 2 of 5 gives 0.4, and 7 of 5, which is 1.4, stops at 1; a negative count or a target of zero
    // or less gives 0.
    const Case cases[] = {{0, 5, 0}, {2, 5, 0.4f}, {5, 5, 1}, {7, 5, 1}, {3, 0, 0}, {-1, 5, 0}, {3, -2, 0}};
    for (const Case& c : cases) {
        ring->SetProgress(c.done, c.target);
        EXPECT_FLOAT_EQ(ring->Progress(), c.fill) << c.done << "/" << c.target;
    }
    // NaN fails ordered comparisons, so a clamp built on them alone could let it through; it has
    // to read as empty.
    ring->SetProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ring->Progress(), 0.f);
    ring->SetProgress(1.5f);
    EXPECT_EQ(ring->Progress(), 1.f);
}

}  // namespace
}  // namespace game

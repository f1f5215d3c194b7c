// The guess-distribution chart: bars pinned at the right and as long as their counts against the
// largest, a short bar with its 0 for an empty row, one bar marked in the palette's correct colour.
#include "game/ui/DistributionChart.h"

#include <array>
#include <string>

#include "UiPieceFixture.h"
#include "game/services/RtlTextHelper.h"

namespace game {
namespace {

using DistributionChartTest = UiPieceTest;
using Counts = std::array<int, DistributionChart::Rows>;

// Charts of this one size are filled with six counts, and the bars, numbers and colours that come
// out are measured. Bars grow leftwards from a common right edge, which leaves a strip for the
// guess numbers beside them. Show replaces the counts and the marked row together, so the tests
// call it again and again on one chart to see that nothing stays from the call before.
constexpr engine::Vector2 kSize{800, 480};

// The length of the longest bar: the chart's width less the guess numbers' strip and the space
// beside it.
float Track() {
    return kSize.x - DistributionChart::GuessWidth - Theme::SpaceS;
}

TEST_F(DistributionChartTest, BarsScaleToTheLargestCountFromAFixedRightEdge) {
    DistributionChart* chart = DistributionChart::Build(canvas, "Chart", kSize);
    struct Case {
        Counts counts;
        std::array<float, DistributionChart::Rows> share;  // of the track beyond the shortest bar
    };
    // Shares are counts over the largest: with 4 as the largest, 2, 1 and 3 give 0.5, 0.25 and
    // 0.75. With all counts 0 there is no largest to divide by, and the bars keep their shortest
    // length.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {{1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {{2, 4, 1, 0, 0, 3}, {0.5f, 1, 0.25f, 0, 0, 0.75f}},
        {{0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 0, 1}},
        // A damaged record's negative count reads as 0, and does not lengthen the others.
        {{-5, 2, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
    };
    const float right = CanvasRect(chart).x + kSize.x - DistributionChart::GuessWidth - Theme::SpaceS;
    for (const Case& c : cases) {
        // One chart goes through all cases, so a row that was long before must become short again.
        chart->Show(c.counts, -1);
        // Starts at the chart's upper edge and then moves to the lower edge of each row, which the
        // next row may not pass.
        float top = CanvasRect(chart).y + kSize.y;
        for (int i = 0; i < DistributionChart::Rows; ++i) {
            const engine::Rect bar = CanvasRect(chart->bars[i].Get());
            // The share applies to what lies beyond the shortest bar, not to the whole track. A
            // share of 0.5 thus ends halfway between MinBarWidth and the full track, and a share
            // of 0 still leaves room for the digit.
            const float want =
                DistributionChart::MinBarWidth + (Track() - DistributionChart::MinBarWidth) * c.share[i];
            EXPECT_NEAR(bar.width, want, 0.5f)
                << "row " << i << " of case " << c.counts[0] << "," << c.counts[1];
            EXPECT_NEAR(bar.x + bar.width, right, 0.5f) << "row " << i;
            // Rows from the top down, first guess first, none overlapping the next.
            EXPECT_LE(bar.y + bar.height, top + 0.5f) << "row " << i;
            top = bar.y;
            const int shown = c.counts[i] < 0 ? 0 : c.counts[i];
            EXPECT_EQ(chart->values[i]->GetText(), RtlTextHelper::Ltr(std::to_string(shown)));
        }
    }
    EXPECT_GE(CanvasRect(chart->bars[5].Get()).y, CanvasRect(chart).y - 0.5f)
        << "the last row fits the chart";
}

TEST_F(DistributionChartTest, GuessNumbersSitRightOfTheirBarsInsideTheChart) {
    DistributionChart* chart = DistributionChart::Build(canvas, "Chart", kSize);
    // Equal counts make all the bars as long as they can be.
    chart->Show({9, 9, 9, 9, 9, 9}, -1);
    const engine::Rect area = CanvasRect(chart);
    const char* numbers[] = {"۱", "۲", "۳", "۴", "۵", "۶"};
    for (int i = 0; i < DistributionChart::Rows; ++i) {
        // The number is a child of its bar although it stands outside the bar's right edge; that
        // edge is fixed, so the number stays put when the bar's length changes.
        engine::GameObject* guess = chart->bars[i]->GetGameObject()->Find("Guess");
        ASSERT_NE(guess, nullptr);
        EXPECT_EQ(guess->GetComponent<engine::RtlText>()->GetText(), numbers[i]);
        const engine::Rect g = CanvasRect(guess);
        const engine::Rect bar = CanvasRect(chart->bars[i].Get());
        EXPECT_GE(g.x, bar.x + bar.width) << "row " << i;
        EXPECT_LE(g.x + g.width, area.x + area.width + 0.5f) << "row " << i;
        const engine::Rect value = CanvasRect(chart->values[i].Get());
        EXPECT_GE(value.x, bar.x);
        EXPECT_LE(value.x + value.width, bar.x + bar.width + 0.5f);
    }
}

TEST_F(DistributionChartTest, MarksOnlyTheHighlightedBar) {
    DistributionChart* chart = DistributionChart::Build(canvas, "Chart", kSize);
    // 6 is one past the last row and -7 is far below the first. Both must behave like -1 and mark
    // nothing, not the nearest row.
    for (int highlight : {-1, 0, 3, 5, 6, -7}) {
        chart->Show({1, 2, 3, 4, 5, 6}, highlight);
        const bool inRange = highlight >= 0 && highlight < DistributionChart::Rows;
        EXPECT_EQ(chart->Highlighted(), inRange ? highlight : -1);
        for (int i = 0; i < DistributionChart::Rows; ++i) {
            // An index out of range equals no row, so all six bars are then expected in the plain
            // colours.
            const bool marked = i == highlight;
            EXPECT_EQ(chart->bars[i]->GetColor(), marked ? Theme::UsualLetters.correct : Theme::ChartBar.tint)
                << "highlight " << highlight << ", row " << i;
            EXPECT_EQ(chart->values[i]->GetColor(),
                      marked ? Theme::ChartHighlightValue.colour : Theme::ChartValue.colour);
        }
    }
    // Showing again without a highlight takes the mark away.
    chart->Show({1, 2, 3, 4, 5, 6}, 2);
    chart->Show({1, 2, 3, 4, 5, 6}, -1);
    EXPECT_EQ(chart->bars[2]->GetColor(), Theme::ChartBar.tint);
}

}  // namespace
}  // namespace game

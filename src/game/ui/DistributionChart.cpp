/*
 * Draws counts as bars whose objects are made once. Build creates the rows and fixes rowHeight and
 * track, which Show then uses to resize, recolour and relabel the same bars on each call. Build
 * ends with a Show of its own, so a new chart already reads as six zeros.
 */
#include "game/ui/DistributionChart.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {
// Persian digits written out: the guess numbers are labels, not numbers to keep in order.
constexpr const char* kGuessNumbers[DistributionChart::Rows] = {"۱", "۲", "۳", "۴", "۵", "۶"};
constexpr float kValuePadding = 22;
}  // namespace

DistributionChart* DistributionChart::Build(engine::GameObject* parent, const std::string& name,
                                            engine::Vector2 size) {
    engine::GameObject* obj = Place::Size(Ui::Node(parent, name), size);
    auto* chart = obj->AddComponent<DistributionChart>();
    const float gap = Theme::SpaceS;
    // Six rows have five gaps: a height of 410 with gaps of 10 gives rows of 60.
    chart->rowHeight = (size.y - (Rows - 1) * gap) / Rows;
    chart->track = std::max(MinBarWidth, size.x - GuessWidth - gap);
    for (int i = 0; i < Rows; ++i) {
        engine::Image* bar = Ui::Panel(obj, "Bar" + std::to_string(i + 1), Theme::ChartBar);
        // Pinned at its right end, so a longer count grows it leftwards.
        engine::RectTransform::Of(bar->GetGameObject())
            ->Place({1, 1}, {MinBarWidth, chart->rowHeight},
                    {-(GuessWidth + gap), -i * (chart->rowHeight + gap)}, {1, 1});
        engine::RtlText* value = Place::Fill(Ui::Label(bar->GetGameObject(), "Value", "", Theme::ChartValue),
                                             {kValuePadding, 0, kValuePadding, 0});
        // Just outside the bar's fixed right end.
        engine::RtlText* guess =
            Ui::Label(bar->GetGameObject(), "Guess", kGuessNumbers[i], Theme::ChartGuess);
        // Hung on the bar's right edge, the number stays put while the bar's width changes. The
        // bar stops GuessWidth + gap short of the chart's right edge, so the number ends exactly
        // there.
        engine::RectTransform::Of(guess->GetGameObject())
            ->Place({1, 0.5f}, {GuessWidth, chart->rowHeight}, {gap, 0}, {0, 0.5f});
        chart->bars[i] = bar;
        chart->values[i] = value;
    }
    chart->Show({}, -1);
    return chart;
}

float DistributionChart::BarWidth(int count, int largest, float track) {
    // Also keeps a chart of zeros from dividing by zero. A track shorter than MinBarWidth limits
    // the bar to the track.
    if (count <= 0 || largest <= 0 || track <= MinBarWidth)
        return std::min(MinBarWidth, std::max(track, 0.f));
    const float share = static_cast<float>(std::min(count, largest)) / static_cast<float>(largest);
    // Only the length beyond the minimum is shared out: count 5 of 10 on a track of 484 gives 84 +
    // 400 x 0.5 = 284.
    return MinBarWidth + (track - MinBarWidth) * share;
}

void DistributionChart::Show(const std::array<int, Rows>& counts, int highlight) {
    // An index outside the rows becomes -1, which matches no row in the loop.
    highlighted = highlight >= 0 && highlight < Rows ? highlight : -1;
    int largest = 0;
    for (int c : counts) largest = std::max(largest, c);
    const PanelStyle won = Theme::ChartHighlight();
    for (int i = 0; i < Rows; ++i) {
        const int count = std::max(counts[i], 0);
        const bool marked = i == highlighted;
        if (engine::Image* bar = bars[i].Get()) {
            // Only the tint is taken from the highlight style; the bar's sprite stays as built.
            bar->SetColor(marked ? won.tint : Theme::ChartBar.tint);
            bar->GetRectTransform()->SetSizeDelta({BarWidth(count, largest, track), rowHeight});
        }
        // Checked apart from the bar, so either one is still updated if the other has gone.
        if (engine::RtlText* value = values[i].Get()) {
            value->SetColor(marked ? Theme::ChartHighlightValue.colour : Theme::ChartValue.colour);
            value->SetText(RtlTextHelper::Ltr(std::to_string(count)));
        }
    }
}

}  // namespace game

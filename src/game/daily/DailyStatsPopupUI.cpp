/*
 * Builds the daily statistics panel and fills it from the daily word manager. Build lays the panel
 * out as one column and keeps references to the texts, chart and button; Redraw later writes the
 * figures through them. Show redraws before it opens, so the figures are those of that moment.
 */
#include "game/daily/DailyStatsPopupUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyWordManager.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/StatFigures.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kPanelWidth = 940;
constexpr float kChartTitleHeight = 56;
// Height for the six entries of the distribution: six bars of 58 and the five gaps between them.
constexpr engine::Vector2 kChartSize{780, 6 * 58 + 5 * Theme::SpaceS};

}  // namespace

DailyStatsPopupUI* DailyStatsPopupUI::Build(engine::GameObject* parent, const char* name) {
    // The height is given as 0 here; FitHeight is called last, after every row has been added.
    auto* ui = Popup::Build<DailyStatsPopupUI>(parent, name, {kPanelWidth, 0});
    ui->blursBackground = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceM);
    column->Add(Ui::Label(panel, "Title", TitleText, Theme::PanelHeading), {0, Popup::TitleHeight});

    // Wide: the figures and the close button at the right, the chart at the left.
    engine::GameObject* first = column->Side(StatFigures::Row(column, "Days", 3), 0);
    ui->playedText = StatFigures::Cell(first, "Played", "روزها");
    ui->winText = StatFigures::Cell(first, "Won", "بردها");
    ui->winPercentText = StatFigures::Cell(first, "WinPercent", "درصد برد");
    engine::GameObject* second = StatFigures::Row(column, "Streaks", 2);
    ui->streakText = StatFigures::Cell(second, "Streak", "روزهای پیاپی");
    ui->maxStreakText = StatFigures::Cell(second, "MaxStreak", "بهترین پیاپی");

    // Side takes 1 here and 0 for the first figures and the close button, the two halves of the
    // wide layout.
    column->Side(
        column->Add(Ui::Label(panel, "DistributionTitle", "توزیع حدس‌ها", Theme::PanelEmphasis),
                    {0, kChartTitleHeight}),
        1);
    ui->distribution = column->Add(DistributionChart::Build(panel, "Distribution", kChartSize), kChartSize);

    ui->closeButton = column->Side(column->Add(Ui::Button(panel, "CloseButton", "بستن", Theme::Primary,
                                                          Ui::Call(ui, &DailyStatsPopupUI::Hide)),
                                               Theme::Primary.size),
                                   0);
    column->FitHeight();
    return ui;
}

void DailyStatsPopupUI::Redraw() {
    DailyWordManager* daily = DailyWordManager::Instance.Get();
    // Without a manager the panel shows a default record: zeros, 0% and an empty distribution.
    const DailyWordStats stats = daily ? daily->Stats() : DailyWordStats{};
    const int today = DailyWordManager::Today();
    StatFigures::SetNumber(playedText, std::to_string(stats.played));
    StatFigures::SetNumber(winText, std::to_string(stats.won));
    StatFigures::SetNumber(winPercentText, std::to_string(stats.WinPercent()) + "%");
    // The stored currentStreak keeps its value while days go by unplayed, so it is not shown
    // directly. A streak of 4 last won on day 10 shows as 4 on day 11 and as 0 on day 12.
    StatFigures::SetNumber(streakText, std::to_string(stats.CurrentStreakOn(today)));
    StatFigures::SetNumber(maxStreakText, std::to_string(stats.bestStreak));

    // The bar of the shown day's win, when it was won.
    int highlighted = -1;
    // Bars count from 0, so a win with 4 stored guesses marks bar 3. The value stays -1 without a
    // manager, a session of the shown day or a win.
    if (daily)
        if (const auto session = daily->SessionOf(daily->ShownDay()); session && session->won)
            highlighted = static_cast<int>(session->guesses.size()) - 1;
    if (DistributionChart* chart = distribution.Get()) chart->Show(stats.distribution, highlighted);
}

void DailyStatsPopupUI::Show() {
    Redraw();
    Open();
}

void DailyStatsPopupUI::Hide() {
    Close();
}

}  // namespace game

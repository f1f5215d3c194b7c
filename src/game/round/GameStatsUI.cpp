/*
 * Builds the statistics popup in code and fills it afresh at each opening. Build stacks the title,
 * two rows of figures, the chart and the close button in one column, and keeps references to the
 * parts that change. Show then has Redraw copy the current statistics into those parts before the
 * popup opens. The statistics are reached through the GameManager, so nothing here subscribes to
 * the round's events.
 */
#include "game/round/GameStatsUI.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GameStatsManager.h"
#include "game/round/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/StatFigures.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

// Only the width is fixed: Build passes a height of 0 and lets the column set it at the end.
constexpr float kPanelWidth = 940;
// Three cells and their spacing fit inside the panel's side padding; each caption on one line
// right under its number, so the figures take two short rows and the chart the rest.
constexpr engine::Vector2 kChartSize{780, 6 * 58 + 5 * Theme::SpaceS};
constexpr float kChartTitleHeight = 56;

}  // namespace

GameStatsUI* GameStatsUI::Build(engine::GameObject* parent, const char* name) {
    auto* ui = Popup::Build<GameStatsUI>(parent, name, {kPanelWidth, 0});
    ui->blursBackground = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceM);
    engine::RtlText* title =
        column->Add(Ui::Label(panel, "Title", "آمار", Theme::PanelHeading), {0, Popup::TitleHeight});

    // Wide: the figures and the close button at the right, the chart at the left.
    engine::GameObject* first = column->Side(StatFigures::Row(column, "Rounds", 3), 0);
    ui->playedText = StatFigures::Cell(first, "Played", "بازی‌ها");
    ui->winText = StatFigures::Cell(first, "Won", "بردها");
    ui->winPercentText = StatFigures::Cell(first, "WinPercent", "درصد برد");
    engine::GameObject* second = StatFigures::Row(column, "Streaks", 2);
    ui->streakText = StatFigures::Cell(second, "Streak", "برد پیاپی");
    ui->maxStreakText = StatFigures::Cell(second, "MaxStreak", "بهترین برد پیاپی");

    column->Gap(Theme::SpaceS);
    column->Side(
        column->Add(Ui::Label(panel, "DistributionTitle", "توزیع حدس‌ها", Theme::PanelEmphasis),
                    {0, kChartTitleHeight}),
        1);
    ui->distribution = column->Add(DistributionChart::Build(panel, "Distribution", kChartSize), kChartSize);
    column->Gap(Theme::SpaceS);

    ui->closeButton = column->Side(column->Add(Ui::Button(panel, "CloseButton", "بستن", Theme::Primary,
                                                          Ui::Call(ui, &GameStatsUI::Hide)),
                                               Theme::Primary.size),
                                   0);
    // The height follows from what the column holds, so this comes after its last row; a row added
    // later would not be counted. The calendar button below is a child of the title and takes no
    // room in the column.
    column->FitHeight();
    // The word of the day's own statistics: a calendar at the title's left end, inside the title's
    // row, so the figures and the chart keep their places.
    engine::Button* daily = Ui::Button(title->GetGameObject(), "DailyButton", "", Theme::CornerButton,
                                       Ui::Call(ui, &GameStatsUI::OnDailyClicked));
    engine::RectTransform::Of(daily->GetGameObject())
        ->Place({0, 0.5f}, Theme::CornerButton.size, {0, 0}, {0, 0.5f});
    Ui::Icon(daily->GetGameObject(), "Icon", "icon_calendar")->GetRectTransform()->SetSizeDelta({84, 84});
    ui->dailyButton = daily;
    return ui;
}

void GameStatsUI::Redraw() {
    GameStats stats;
    // These defaults stand when there is no round manager or no statistics manager: the popup
    // still opens, with the figures of an empty GameStats and -1, which is no row's index.
    int lastWinRow = -1;
    if (GameManager* round = GameManager::Instance.Get())
        if (GameStatsManager* manager = round->statsManager.Get()) {
            stats = manager->GetStats();
            lastWinRow = manager->LastWinRow();
        }
    StatFigures::SetNumber(playedText, std::to_string(stats.played));
    StatFigures::SetNumber(winText, std::to_string(stats.win));
    StatFigures::SetNumber(winPercentText, std::to_string(stats.WinPercent()) + "%");
    StatFigures::SetNumber(streakText, std::to_string(stats.currentStreak));
    StatFigures::SetNumber(maxStreakText, std::to_string(stats.maxStreak));
    if (DistributionChart* chart = distribution.Get()) {
        std::array<int, DistributionChart::Rows> counts{};
        // The copy goes by the source's length, so guessDistribution may hold at most
        // DistributionChart::Rows entries; if it holds fewer, the remaining counts stay 0.
        std::copy(stats.guessDistribution.begin(), stats.guessDistribution.end(), counts.begin());
        chart->Show(counts, lastWinRow);
    }
}

void GameStatsUI::Show() {
    // Before opening, so the popup does not appear with the figures of its last showing.
    Redraw();
    Open();
}

void GameStatsUI::Hide() {
    Close();
}

void GameStatsUI::OnDailyClicked() {
    // The click sounds whether or not the hook is bound, and this popup is not closed here.
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
    if (openDailyStats) openDailyStats();
}

}  // namespace game

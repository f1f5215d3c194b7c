#include "game/daily/DailyStatsPopupUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyWordManager.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kPanelWidth = 940;
constexpr engine::Vector2 kCellSize{260, 190};
constexpr float kBarRowHeight = 62;
constexpr float kBarRowWidth = 820;
constexpr float kRowLabelWidth = 70;
constexpr float kCountWidth = 110;

engine::RtlText* MakeCell(engine::GameObject* row, const char* name, const char* caption) {
    engine::GameObject* cell = Ui::Node(row, name);
    engine::RectTransform::Of(cell)->SetSizeDelta(kCellSize);
    engine::RtlText* value =
        Place::Top(Ui::Label(cell, "Value", "", Theme::StatFigure), {kCellSize.x, 120}, 0);
    Place::Top(Ui::Label(cell, "Caption", caption, Theme::PanelCaption), {kCellSize.x, 64}, 120);
    return value;
}

engine::GameObject* MakeRow(Column* column, const char* name, int cells) {
    engine::HorizontalLayoutGroup* row = Ui::Row(column->GetGameObject(), name, Theme::SpaceM);
    const float width = cells * kCellSize.x + (cells - 1) * Theme::SpaceM;
    return column->Add(row->GetGameObject(), {width, kCellSize.y});
}

std::string Persian(int n) {
    return engine::RtlText::ToPersianDigits(std::to_string(n));
}

void SetNumber(const engine::Ref<engine::RtlText>& label, const std::string& text) {
    if (engine::RtlText* l = label.Get()) l->SetText(RtlTextHelper::Ltr(text));
}

}  // namespace

DailyStatsPopupUI* DailyStatsPopupUI::Build(engine::GameObject* parent, const char* name) {
    auto* ui = Popup::Build<DailyStatsPopupUI>(parent, name, {kPanelWidth, 0});
    ui->blursBackground = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceM);
    column->Add(Ui::Label(panel, "Title", TitleText, Theme::PanelHeading), {0, Popup::TitleHeight});

    engine::GameObject* first = MakeRow(column, "Days", 3);
    ui->playedText = MakeCell(first, "Played", "روزها");
    ui->winText = MakeCell(first, "Won", "بردها");
    ui->winPercentText = MakeCell(first, "WinPercent", "درصد برد");
    engine::GameObject* second = MakeRow(column, "Streaks", 2);
    ui->streakText = MakeCell(second, "Streak", "روزهای پیاپی");
    ui->maxStreakText = MakeCell(second, "MaxStreak", "بهترین پیاپی");

    column->Add(Ui::Label(panel, "DistributionTitle", "تعداد حدس‌ها", Theme::PanelCaption),
                {0, 64});
    engine::GameObject* chart = Ui::Node(panel, "Distribution");
    column->Add(chart, {kBarRowWidth, 6 * kBarRowHeight + 5 * Theme::SpaceXS});
    for (size_t k = 0; k < ui->bars.size(); ++k) {
        const std::string rowName = "Row" + std::to_string(k + 1);
        engine::GameObject* row = Ui::Node(chart, rowName);
        engine::RectTransform::Of(row)->Place({0.5f, 1}, {kBarRowWidth, kBarRowHeight},
                                              {0, -static_cast<float>(k) * (kBarRowHeight + Theme::SpaceXS)},
                                              {0.5f, 1});
        // Right to left: the number of guesses, then its bar growing leftwards, then the count.
        engine::RtlText* label =
            Ui::Label(row, "Label", Persian(static_cast<int>(k) + 1), Theme::PanelEmphasis);
        engine::RectTransform::Of(label->GetGameObject())
            ->Place({1, 0.5f}, {kRowLabelWidth, kBarRowHeight}, {0, 0}, {1, 0.5f});
        engine::Image* bar = Ui::Panel(row, "Bar", Theme::DistributionBar);
        engine::RectTransform::Of(bar->GetGameObject())
            ->Place({1, 0.5f}, {BarMinWidth, kBarRowHeight - 12}, {-kRowLabelWidth, 0}, {1, 0.5f});
        ui->bars[k] = bar;
        ui->counts[k] = Ui::Label(row, "Count", "", Theme::DistributionCount);
    }

    ui->closeButton = column->Add(
        Ui::Button(panel, "CloseButton", "بستن", Theme::Primary, Ui::Call(ui, &DailyStatsPopupUI::Hide)),
        Theme::Primary.size);
    column->FitHeight();
    return ui;
}

void DailyStatsPopupUI::Redraw() {
    DailyWordManager* daily = DailyWordManager::Instance.Get();
    const DailyWordStats stats = daily ? daily->Stats() : DailyWordStats{};
    const int today = DailyWordManager::Today();
    SetNumber(playedText, std::to_string(stats.played));
    SetNumber(winText, std::to_string(stats.won));
    SetNumber(winPercentText, std::to_string(stats.WinPercent()) + "%");
    SetNumber(streakText, std::to_string(stats.CurrentStreakOn(today)));
    SetNumber(maxStreakText, std::to_string(stats.bestStreak));

    // The bar of the shown day's win, when it was won.
    int highlighted = -1;
    if (daily)
        if (const auto session = daily->SessionOf(daily->ShownDay()); session && session->won)
            highlighted = static_cast<int>(session->guesses.size()) - 1;
    const int largest = std::max(1, *std::max_element(stats.distribution.begin(), stats.distribution.end()));
    for (size_t k = 0; k < bars.size(); ++k) {
        const int count = stats.distribution[k];
        const float width = std::max(BarMinWidth, BarMaxWidth * static_cast<float>(count) / largest);
        if (engine::Image* bar = bars[k].Get()) {
            auto* rt = engine::RectTransform::Of(bar->GetGameObject());
            rt->SetSizeDelta({width, rt->GetSizeDelta().y});
            bar->SetColor(static_cast<int>(k) == highlighted ? Theme::DistributionBarToday.tint
                                                             : Theme::DistributionBar.tint);
        }
        if (engine::RtlText* label = counts[k].Get()) {
            label->SetText(Persian(count));
            // Just past the bar's left end, on the card.
            engine::RectTransform::Of(label->GetGameObject())
                ->Place({1, 0.5f}, {kCountWidth, kBarRowHeight},
                        {-(kRowLabelWidth + width + Theme::SpaceS), 0}, {1, 0.5f});
        }
    }
}

void DailyStatsPopupUI::Show() {
    Redraw();
    Open();
}

void DailyStatsPopupUI::Hide() {
    Close();
}

}  // namespace game

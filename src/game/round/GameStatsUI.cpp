#include "game/round/GameStatsUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/economy/GameStatsManager.h"
#include "game/round/GameManager.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr engine::Vector2 kPanelSize{940, 1040};
constexpr engine::Vector2 kCellSize{280, 230};
constexpr float kFirstRowTop = 230;
constexpr float kRowGap = 40;
constexpr float kValueHeight = 130;

// One figure: its number above its caption.
engine::RtlText* MakeCell(engine::GameObject* row, const char* name, const char* caption) {
    engine::GameObject* cell = Place::Size(Ui::Node(row, name), kCellSize);
    engine::RtlText* value =
        Place::Top(Ui::Label(cell, "Value", "0", Theme::StatFigure), {kCellSize.x, kValueHeight});
    Place::Top(Ui::Label(cell, "Caption", caption, Theme::PanelCaption),
               {kCellSize.x, kCellSize.y - kValueHeight}, kValueHeight);
    return value;
}

engine::GameObject* MakeRow(engine::GameObject* panel, const char* name, int cells, float fromTop) {
    engine::HorizontalLayoutGroup* row = Ui::Row(panel, name, Theme::SpaceM);
    const float width = cells * kCellSize.x + (cells - 1) * Theme::SpaceM;
    return Place::Top(row, {width, kCellSize.y}, fromTop)->GetGameObject();
}

void SetNumber(const engine::Ref<engine::RtlText>& label, const std::string& text) {
    // Digits keep their order inside the right-to-left label.
    if (engine::RtlText* l = label.Get()) l->SetText(RtlTextHelper::Ltr(text));
}

}  // namespace

GameStatsUI* GameStatsUI::Build(engine::GameObject* parent, const char* name) {
    auto* ui = Popup::Build<GameStatsUI>(parent, name, kPanelSize);
    ui->blursBackground = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Popup::Title(panel, kPanelSize.x, "آمار");

    engine::GameObject* first = MakeRow(panel, "Rounds", 3, kFirstRowTop);
    ui->playedText = MakeCell(first, "Played", "بازی‌ها");
    ui->winText = MakeCell(first, "Won", "بردها");
    ui->winPercentText = MakeCell(first, "WinPercent", "درصد برد");
    engine::GameObject* second = MakeRow(panel, "Streaks", 2, kFirstRowTop + kCellSize.y + kRowGap);
    ui->streakText = MakeCell(second, "Streak", "برد پیاپی");
    ui->maxStreakText = MakeCell(second, "MaxStreak", "بهترین برد پیاپی");

    engine::Button* close = Popup::FootButton(panel, kPanelSize.x, "CloseButton", "بستن");
    ui->closeButton = close;
    close->onClick.AddListener(ui, &GameStatsUI::Hide);
    return ui;
}

void GameStatsUI::Redraw() {
    GameStats stats;
    if (GameManager* round = GameManager::Instance.Get())
        if (GameStatsManager* manager = round->statsManager.Get()) stats = manager->GetStats();
    SetNumber(playedText, std::to_string(stats.played));
    SetNumber(winText, std::to_string(stats.win));
    SetNumber(winPercentText, std::to_string(stats.WinPercent()) + "%");
    SetNumber(streakText, std::to_string(stats.currentStreak));
    SetNumber(maxStreakText, std::to_string(stats.maxStreak));
}

void GameStatsUI::Show() {
    Redraw();
    Open();
}

void GameStatsUI::Hide() {
    Close();
}

}  // namespace game

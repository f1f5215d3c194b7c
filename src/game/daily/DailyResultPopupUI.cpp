/*
 * Builds and fills the popup that shows how the daily word round went. Build lays out the pieces
 * once with empty texts, and each Show runs Redraw before opening, so the day, result, art and
 * countdown come from DailyWordManager at that moment. Nothing about the round is stored in the
 * popup: sharing asks the manager again for the day and its session. The buttons lead to the
 * clipboard, the statistics popup, or out of the game page.
 */
#include "game/daily/DailyResultPopupUI.h"

#include "engine/platform/Platform.h"
#include "game/daily/DailyStatsPopupUI.h"
#include "game/daily/DailyWordManager.h"
#include "game/round/PopupController.h"
#include "game/round/ShareResult.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"
#include "game/ui/Column.h"
#include "game/ui/HighContrast.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kPanelWidth = 900;
constexpr float kMessageHeight = 130;
constexpr float kTimerHeight = 70;
constexpr float kArtHeight = 180;
// Larger than the art row on purpose of overlap: centred in a height of 180, the rays reach 50
// units past it above and below.
constexpr float kRaysSize = 280;
constexpr float kStarSize = 128;

// The digits are converted here, so day 12 reads ۱۲. The label's own conversion only touches ASCII
// digits and leaves these as they are.
std::string DayTitle(int day) {
    return "واژهٔ روز " + engine::RtlText::ToPersianDigits(std::to_string(day));
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
}

}  // namespace

// Rows are added from top to bottom, and each piece that Redraw changes is kept in a field of the
// popup. The panel starts with height 0 and gets its height from FitHeight, so a new row belongs
// before that call.
DailyResultPopupUI* DailyResultPopupUI::Build(engine::GameObject* parent, const char* name) {
    auto* ui = Popup::Build<DailyResultPopupUI>(parent, name, {kPanelWidth, 0});
    ui->blursBackground = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceM);
    engine::GameObject* art = column->Add(Ui::Node(panel, "Art"), {0, kArtHeight});
    // The win and lose pictures share the one Art row. Redraw switches these children and not the
    // row, so the rows below have the same place whichever result is shown.
    engine::GameObject* win = Ui::Node(art, "Win");
    Place::Centre(Ui::Icon(win, "Rays", "light_rays", Theme::WinRays), {kRaysSize, kRaysSize});
    Place::Centre(Ui::Icon(win, "Star", "icon_star"), {kStarSize, kStarSize});
    ui->winArt = win;
    ui->loseArt = Place::Centre(Ui::Icon(art, "Lose", "art_lose"), {kArtHeight, kArtHeight})->GetGameObject();
    ui->titleText = column->Add(Ui::Label(panel, "Title", "", Theme::PanelHeading), {0, Popup::TitleHeight});
    ui->messageText = column->Add(Ui::Label(panel, "Message", "", Theme::PanelBody), {0, kMessageHeight});
    ui->shareButton = column->Add(Ui::Button(panel, "Share", ShareLabel, Theme::WideButton,
                                             Ui::Call(ui, &DailyResultPopupUI::OnShareClicked)),
                                  Theme::WideButton.size);
    CountdownLabel* timer = CountdownLabel::On(
        column->Add(Ui::Label(panel, "Timer", "", Theme::PanelCaption), {0, kTimerHeight}));
    timer->prefix = NextWordPrefix;
    ui->timer = timer;
    ui->statsButton =
        column->Add(Ui::Button(panel, "Stats", DailyStatsPopupUI::TitleText, Theme::SecondaryButton,
                               Ui::Call(ui, &DailyResultPopupUI::OnStatsClicked)),
                    Theme::SecondaryButton.size);
    ui->closeButton = column->Add(Ui::Button(panel, "CloseButton", "بازگشت", Theme::CloseButton,
                                             Ui::Call(ui, &DailyResultPopupUI::OnCloseClicked)),
                                  Theme::CloseButton.size);
    column->FitHeight();
    return ui;
}

// A win uses only the number of guesses and a loss only the answer, which is then revealed in the
// sentence.
std::string DailyResultPopupUI::Message(bool won, int guesses, const std::u16string& answer) {
    if (won)
        return "آفرین! واژهٔ امروز را با " + engine::RtlText::ToPersianDigits(std::to_string(guesses)) +
               " حدس یافتی";
    return PopupController::Sentence(PopupController::LoseText, answer);
}

// Copes with a missing manager: the day is then today, there is no session, both pictures and the
// share button are hidden, and the countdown stops. Each piece is tested before use, so one that
// is gone is skipped and the others are still updated.
void DailyResultPopupUI::Redraw() {
    DailyWordManager* daily = DailyWordManager::Instance.Get();
    const int day = daily ? daily->ShownDay() : DailyWordManager::Today();
    if (engine::RtlText* title = titleText.Get()) title->SetText(DayTitle(day));
    const auto session = daily ? daily->SessionOf(day) : std::nullopt;
    // True only when a session was found, which in turn needs the manager, so the uses of session
    // and daily that depend on it cannot meet an empty one.
    const bool over = session && session->finished;
    if (engine::RtlText* message = messageText.Get())
        message->SetText(
            over ? Message(session->won, static_cast<int>(session->guesses.size()), daily->AnswerOf(day))
                 // The day counts as played (its round was lost from the store).
                 : std::string("امروز بازی کردی"));
    if (engine::GameObject* art = winArt.Get()) art->SetActive(over && session->won);
    // Not simply the opposite of the win picture: without a finished round neither is shown.
    if (engine::GameObject* art = loseArt.Get()) art->SetActive(over && !session->won);
    // Without its round there are no squares to share.
    if (engine::Button* share = shareButton.Get()) share->GetGameObject()->SetActive(over);
    if (CountdownLabel* countdown = timer.Get()) {
        if (daily)
            countdown->Until(daily->NextWordAt());
        else
            countdown->Stop();
    }
}

// Gives an empty string when there is no manager or no session for the shown day. It does not
// check that the round is finished; Redraw sees to that by showing the share button only for a
// finished one.
std::string DailyResultPopupUI::ShareText() const {
    DailyWordManager* daily = DailyWordManager::Instance.Get();
    if (!daily) return {};
    const int day = daily->ShownDay();
    const auto session = daily->SessionOf(day);
    if (!session) return {};
    return ShareResult::DailyText(ShareResult::RowsOf(session->guesses, daily->AnswerOf(day)), day,
                                  session->won, HighContrast::IsOn());
}

// Redraw comes first so that the popup never opens with the empty texts from Build or the result
// of an earlier day.
void DailyResultPopupUI::Show() {
    Redraw();
    Open();
}

void DailyResultPopupUI::OnShareClicked() {
    PlayClick();
    engine::Platform::SetClipboardText(ShareText());
    if (HPopupPool* pool = HPopupPool::Instance.Get()) pool->Get()->Setup(SharedMessage);
}

// This popup is not closed here. Build does not set statsPopup, so until it is wired elsewhere the
// button only clicks.
void DailyResultPopupUI::OnStatsClicked() {
    PlayClick();
    if (DailyStatsPopupUI* stats = statsPopup.Get()) stats->Show();
}

// The popup is closed before the callback runs. The callback is optional: when none is set, the
// button just closes the popup.
void DailyResultPopupUI::OnCloseClicked() {
    Close();
    if (leaveGamePage) leaveGamePage();
}

}  // namespace game

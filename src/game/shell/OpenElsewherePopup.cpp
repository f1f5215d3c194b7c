#include "game/shell/OpenElsewherePopup.h"

#include "engine/prefs/StoreHealth.h"
#include "engine/prefs/StoreSync.h"
#include "game/ui/Column.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kPanelWidth = 900;
// Room for the message's three or four lines (it shrinks beyond).
constexpr float kMessageHeight = 240;
// Short literals: the formatter would cut a long one inside a word.
constexpr const char* kMessage =
    "پیشرفت شما در آن زبانه نگه داشته می‌شود "
    "و این زبانه چیزی ذخیره نمی‌کند. "
    "برای بازی در همین زبانه، "
    "آن را به این‌جا بیاورید.";

}  // namespace

OpenElsewherePopup* OpenElsewherePopup::Build(engine::GameObject* parent, const char* name) {
    auto* ui = Popup::Build<OpenElsewherePopup>(parent, name, {kPanelWidth, 0});
    ui->closesOnBack = false;
    ui->holdsBack = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Column* column = Column::On(panel, Theme::SpaceL);
    column->Add(Ui::Label(panel, "Title", TitleText, Theme::PanelHeading), {0, Popup::TitleHeight});
    column->Add(Ui::Label(panel, "Message", kMessage, Theme::PanelBody), {0, kMessageHeight});
    ui->takeOverButton = column->Add(Ui::Button(panel, "TakeOver", TakeOverText, Theme::Primary,
                                                Ui::Call(ui, &OpenElsewherePopup::TakeOver)),
                                     Theme::Primary.size);
    column->FitHeight();
    const engine::Ref<OpenElsewherePopup> self(ui);
    ui->onProblem = engine::StoreHealth::OnProblem.Subscribe(ui, [self](engine::StoreProblem problem) {
        if (self && problem == engine::StoreProblem::OpenElsewhere) self->Show();
    });
    if (engine::StoreHealth::IsReported(engine::StoreProblem::OpenElsewhere)) ui->Show();
    return ui;
}

void OpenElsewherePopup::Show() {
    if (IsOpen()) return;
    if (engine::Button* b = takeOverButton.Get()) b->SetInteractable(true);
    Open();
}

void OpenElsewherePopup::TakeOver() {
    // One tap is one take-over: the page reloads, and until then the popup stays.
    if (engine::Button* b = takeOverButton.Get()) {
        if (!b->IsInteractable()) return;
        b->SetInteractable(false);
    }
    engine::StoreSync::TakeOver();
}

}  // namespace game

#include "game/shell/OpenElsewherePopup.h"

#include "engine/prefs/StoreHealth.h"
#include "engine/prefs/StoreSync.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr engine::Vector2 kPanelSize{900, 760};
// Short literals: the formatter would cut a long one inside a word.
constexpr const char* kMessage =
    "پیشرفت شما در آن زبانه نگه داشته می‌شود "
    "و این زبانه چیزی ذخیره نمی‌کند. "
    "برای بازی در همین زبانه، "
    "آن را به این‌جا بیاورید.";

}  // namespace

OpenElsewherePopup* OpenElsewherePopup::Build(engine::GameObject* parent, const char* name) {
    auto* ui = Popup::Build<OpenElsewherePopup>(parent, name, kPanelSize);
    ui->closesOnBack = false;
    ui->holdsBack = true;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Popup::Title(panel, kPanelSize.x, TitleText);
    Place::Top(Ui::Label(panel, "Message", kMessage, Theme::PanelBody),
               {kPanelSize.x - 2 * Theme::SpaceXL, 300}, TitleTop + TitleHeight + Theme::SpaceM);
    engine::Button* button = Popup::FootButton(panel, kPanelSize.x, "TakeOver", TakeOverText);
    ui->takeOverButton = button;
    engine::Ref<OpenElsewherePopup> self(ui);
    button->onClick.AddPersistent([self] {
        if (self) self->TakeOver();
    });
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

/*
 * Offers registration and hands over to the progress popup. Show opens only while the manager
 * allows registering, with the description fetched anew; the register button checks the same
 * condition again, registers, closes this popup and opens the other. Registering has to come
 * before the progress popup is shown, since that one draws the challenge as it stands at that
 * moment.
 */
#include "game/shell/WinStreakRegisterPopupUI.h"

#include "engine/ui/RectTransform.h"
#include "game/rewards/WinStreakManager.h"
#include "game/services/PopupUIAudio.h"
#include "game/shell/WinStreakProgressPopupUI.h"
#include "game/ui/Column.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float kWidth = 860;
constexpr float kInner = kWidth - 2 * Theme::SpaceXL;

}  // namespace

WinStreakRegisterPopupUI* WinStreakRegisterPopupUI::Build(engine::GameObject* parent, const std::string& name,
                                                          WinStreakProgressPopupUI* progressPopup) {
    auto* ui = Popup::Build<WinStreakRegisterPopupUI>(parent, name, {kWidth, 1000});
    ui->blursBackground = true;
    ui->progressPopup = progressPopup;
    engine::GameObject* panel = ui->panel->GetGameObject();
    Column* column = Column::On(panel);
    column->Add(Ui::Label(panel, "Title", "چالش برد متوالی", Theme::PanelHeading),
                {kInner, Popup::TitleHeight});
    column->Add(Ui::Icon(panel, "Icon", "icon_trophy"), {160, 160});
    ui->descriptionText = column->Add(Ui::Label(panel, "Description", "", Theme::PanelBody), {kInner, 160});
    ui->registerButton = column->Add(Ui::Button(panel, "Register", "ثبت‌نام", Theme::WideButton,
                                                Ui::Call(ui, &WinStreakRegisterPopupUI::OnRegisterClicked)),
                                     Theme::WideButton.size);
    ui->closeButton = column->Add(Ui::Button(panel, "Close", "بستن", Theme::CloseButton,
                                             Ui::Call(ui, &WinStreakRegisterPopupUI::OnCloseClicked)),
                                  Theme::CloseButton.size);
    // Measured once, with the description still empty: its slot is a fixed 160 high, so text
    // filled in later does not resize the panel.
    engine::RectTransform::Of(panel)->SetSizeDelta({kWidth, column->ContentHeight()});
    return ui;
}

// Build leaves the description empty, and this fills it; with no manager or no label the text
// stays as it was.
void WinStreakRegisterPopupUI::RefreshUI() {
    if (WinStreakManager* manager = WinStreakManager::Instance.Get())
        if (engine::RtlText* text = descriptionText.Get())
            text->SetText(manager->GetRegisterDescriptionMessage());
}

void WinStreakRegisterPopupUI::Show(bool playSound) {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    if (!manager || !manager->CanRegister()) return;
    RefreshUI();
    opensWithSound = playSound;
    Open();
    opensWithSound = false;
}

void WinStreakRegisterPopupUI::Hide(bool playSound) {
    closesWithSound = playSound;
    Close();
    closesWithSound = true;
}

void WinStreakRegisterPopupUI::OnCloseClicked() {
    Hide(true);
}

void WinStreakRegisterPopupUI::OnRegisterClicked() {
    WinStreakManager* manager = WinStreakManager::Instance.Get();
    // A second tap during the shrink finds the challenge running and does nothing.
    if (!IsOpen() || !manager || !manager->CanRegister()) return;
    // One sound covers both popups: this one then hides silently and the next opens silently.
    PopupUIAudio::PlayOpen();
    manager->Register();
    Hide(false);
    // Without a progress popup the registration still stands and this popup just closes.
    if (WinStreakProgressPopupUI* progress = progressPopup.Get()) progress->Show(false);
}

}  // namespace game

/*
 * Runs a popup from opening to closing, with PopupRegistry as the one record of what is open:
 * there is no open flag here, and IsOpen asks the registry. Open shows the object and registers
 * it; Close and CloseNow take it out of the registry before the background is redrawn, because
 * AnyOpenBlurs counts what is registered. The static builders make the closed popup's root and the
 * heading and button inside its panel.
 */
#include "game/ui/Popup.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/PopupRegistry.h"
#include "game/services/PopupUIAudio.h"
#include "game/services/TweenEffects.h"
#include "game/ui/Place.h"
#include "game/ui/Ui.h"
#include "game/ui/WideFit.h"

namespace game {

void Popup::Open() {
    if (growsIn) {
        TweenEffects::ShowPopup(panel.Get(), GetGameObject(), TweenEffects::ShowDuration);
    } else {
        if (engine::RectTransform* rt = panel.Get()) {
            // A shrink begun by Close may still be running on the panel; left alive, it would go
            // on changing the scale set below.
            engine::Tweens::Kill(rt);
            rt->SetLocalScale(engine::Vector3::One());
        }
        GetGameObject()->SetActive(true);
    }
    TakePresses(true);
    Register();
    if (opensWithSound) PopupUIAudio::PlayOpen();
    // Comes after Register, so that a redraw asking AnyOpenBlurs already finds this popup.
    if (blursBackground) BackgroundChanged();
}

// With closesOnBack false the registry gets an empty function. Otherwise the callback holds a Ref
// and tests it, so a back press after the popup is destroyed does nothing.
void Popup::Register() {
    std::function<void()> close;
    if (closesOnBack) {
        engine::Ref<Popup> self(this);
        close = [self] {
            if (self) self->Close();
        };
    }
    PopupRegistry::Opened(this, std::move(close), holdsBack, staysOnTop);
}

// The registry is handed holdsBack at registration, so an open popup registers again to pass the
// new value; a closed one keeps it for its next Open.
void Popup::HoldBack(bool on) {
    holdsBack = on;
    if (IsOpen()) Register();
}

void Popup::Close() {
    if (!IsOpen()) return;
    PopupRegistry::Closed(this);
    TakePresses(false);
    if (closesWithSound) PopupUIAudio::PlayClose();
    if (blursBackground) BackgroundChanged();
    // By now the popup is out of the registry: a handler sees IsOpen as false, and calling Close
    // again from it returns at once.
    OnClosing.Invoke();
    TweenEffects::HidePopup(panel.Get(), GetGameObject(), TweenEffects::HideDuration);
}

// Has no early return, so it also cuts short the shrink of a popup already closed. OnClosing is
// not raised on this path.
void Popup::CloseNow() {
    // Read before Closed removes the entry that IsOpen looks for.
    const bool wasOpen = IsOpen();
    PopupRegistry::Closed(this);
    if (engine::RectTransform* rt = panel.Get()) engine::Tweens::Kill(rt);
    GetGameObject()->SetActive(false);
    if (wasOpen && blursBackground) BackgroundChanged();
}

bool Popup::IsOpen() const {
    return PopupRegistry::IsOpen(this);
}

bool Popup::AnyOpenBlurs() {
    // The registry holds plain Behaviours; those that are not Popups are passed over.
    for (engine::Behaviour* open : PopupRegistry::Open())
        if (auto* popup = dynamic_cast<Popup*>(open); popup && popup->blursBackground) return true;
    return false;
}

void Popup::BackgroundChanged() {
    if (backgroundChanged) backgroundChanged();
}

void Popup::TakePresses(bool on) {
    auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(on);
}

// The child must keep the name "Panel", since Build finds it by that name to set what the effects
// scale.
engine::GameObject* Popup::MakeRoot(engine::GameObject* parent, const std::string& name,
                                    engine::Vector2 panelSize, const PanelStyle& card) {
    engine::GameObject* root = Ui::Panel(parent, name, Theme::Backdrop)->GetGameObject();
    engine::Image* face = Place::Centre(Ui::Panel(root, "Panel", card), panelSize);
    // A turned phone draws the panel at its upright size per dp, as the keyboard beside it.
    root->AddComponent<WideFit>()->content = face->GetRectTransform();
    root->SetActive(false);
    return root;
}

// Leaves SpaceXL free on both sides: a panel 900 wide gets a heading 780 wide.
engine::RtlText* Popup::Title(engine::GameObject* panel, float panelWidth, const std::string& text,
                              float fromTop) {
    return Place::Top(Ui::Label(panel, "Title", text, Theme::PanelHeading),
                      {panelWidth - 2 * Theme::SpaceXL, TitleHeight}, fromTop);
}

engine::Button* Popup::FootButton(engine::GameObject* panel, float panelWidth, const std::string& name,
                                  const std::string& label) {
    engine::Button* button = Ui::Button(panel, name, label, Theme::Primary);
    // The side margin centres the button: in a panel 900 wide, (900 - 480) / 2 leaves 210 on each
    // side.
    Place::BottomBar(button, Theme::Primary.size.y, (panelWidth - Theme::Primary.size.x) / 2, FootBottom);
    return button;
}

}  // namespace game

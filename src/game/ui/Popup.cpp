/*
 * Opens and closes a popup by pairing the panel's effects with an entry in the popup registry.
 * That entry is the only record of being open: IsOpen just asks for it, so the closing methods
 * must look before they remove it. The remaining functions build the hidden root and the parts
 * common to panels.
 */
#include "game/ui/Popup.h"

#include "engine/tween/Tweens.h"
#include "game/services/PopupRegistry.h"
#include "game/services/TweenEffects.h"
#include "game/ui/Place.h"
#include "game/ui/Ui.h"

namespace game {

void Popup::Open() {
    TweenEffects::ShowPopup(panel.Get(), GetGameObject(), TweenEffects::ShowDuration);
    // The registry keeps this callback, so it holds a checked reference and does nothing once the
    // popup is gone.
    engine::Ref<Popup> self(this);
    std::function<void()> close;
    if (closesOnBack)
        close = onBack ? onBack : std::function<void()>([self] {
            if (self) self->Close();
        });
    PopupRegistry::Opened(this, std::move(close), holdsBack);
    if (blursBackground && blurBackground) blurBackground(true);
}

void Popup::Close() {
    // A second Close, during the shrink for instance, must not unblur or start the effect again.
    if (!IsOpen()) return;
    PopupRegistry::Closed(this);
    if (blursBackground && blurBackground) blurBackground(false);
    TweenEffects::HidePopup(panel.Get(), GetGameObject(), TweenEffects::HideDuration);
}

void Popup::CloseNow() {
    // Asked before the entry goes, or the blur would stay on.
    if (IsOpen() && blursBackground && blurBackground) blurBackground(false);
    PopupRegistry::Closed(this);
    // Stops a grow or shrink still running on the panel.
    if (engine::RectTransform* rt = panel.Get()) engine::Tweens::Kill(rt);
    GetGameObject()->SetActive(false);
}

bool Popup::IsOpen() const {
    return PopupRegistry::IsOpen(this);
}

engine::GameObject* Popup::MakeRoot(engine::GameObject* parent, const std::string& name,
                                    engine::Vector2 panelSize, const PanelStyle& card) {
    engine::GameObject* root = Ui::Panel(parent, name, Theme::Backdrop)->GetGameObject();
    // Build finds this child by the name "Panel", so the two must agree.
    Place::Centre(Ui::Panel(root, "Panel", card), panelSize);
    root->SetActive(false);
    return root;
}

engine::RtlText* Popup::Title(engine::GameObject* panel, float panelWidth, const std::string& text,
                              float fromTop) {
    return Place::Top(Ui::Label(panel, "Title", text, Theme::PanelHeading),
                      {panelWidth - 2 * Theme::SpaceXL, TitleHeight}, fromTop);
}

engine::Button* Popup::FootButton(engine::GameObject* panel, float panelWidth, const std::string& name,
                                  const std::string& label) {
    engine::Button* button = Ui::Button(panel, name, label, Theme::Primary);
    // The side inset gives the style's width: in a 900 panel, (900 - 480) / 2 = 210 a side leaves
    // 480.
    Place::BottomBar(button, Theme::Primary.size.y, (panelWidth - Theme::Primary.size.x) / 2, FootBottom);
    return button;
}

}  // namespace game

// The win-streak registration popup: explains the challenge and registers the player, then opens
// the progress popup at the start of the new challenge.
//
// Objects it makes: NAME (the popup), NAME/Panel with Title, Icon, Description, Register, Close.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/ui/Popup.h"

namespace game {

class WinStreakProgressPopupUI;

class WinStreakRegisterPopupUI : public Popup {
public:
    engine::Ref<engine::Button> registerButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RtlText> descriptionText;
    engine::Ref<WinStreakProgressPopupUI> progressPopup;

    // Nothing unless the challenge exists and the player can register.
    void Show(bool playSound);
    void Hide(bool playSound);
    void RefreshUI();

    void OnRegisterClicked();
    void OnCloseClicked();

    static WinStreakRegisterPopupUI* Build(engine::GameObject* parent, const std::string& name,
                                           WinStreakProgressPopupUI* progressPopup);
};

}  // namespace game

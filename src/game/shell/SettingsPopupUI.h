// The settings popup: switches for sound effects, music and the high-contrast letter palette,
// each showing its state with an on or off picture, and a close button. The audio switches
// belong to the audio service; the popup only flips them and draws them from the stored keys.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"

namespace game {

class SettingsPopupUI : public Popup {
public:
    static inline engine::Ref<SettingsPopupUI> Instance;

    engine::Ref<engine::Button> sfxButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> paletteButton;
    engine::Ref<engine::Button> closeButton;
    std::string onSprite = "toggle_on";
    std::string offSprite = "toggle_off";

    // Opens over the blurred background (the opener has played its click).
    void Show();
    // The close sound, the background back and the shrink: the popup's one close, which the
    // close button and the back key both run.
    void Hide();
    void OnSFXClicked();
    void OnMusicClicked();
    void OnPaletteClicked();
    void UpdateSFXUI(bool state);
    void UpdateMusicUI(bool state);
    void UpdatePaletteUI(bool state);

    // The popup at `parent`/`name`, closed, its buttons wired and drawn from the stored switches.
    static SettingsPopupUI* Build(engine::GameObject* parent, const char* name);

protected:
    void Awake() override;
    void Start() override;

private:
    // Draws the switches from the stored keys. The root starts switched off, so Build runs it
    // too and Start repeats it harmlessly.
    void Redraw();
    void SetPicture(const engine::Ref<engine::Button>& button, bool state);
};

}  // namespace game

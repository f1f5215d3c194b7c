// The settings popup: switches for sound effects, music, the high-contrast letter palette and
// hard mode, each showing its state with an on or off picture, and a close button. The audio
// switches belong to the audio service; the popup only flips them and draws them from the
// stored keys.
#pragma once
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"

namespace game {

class SettingsPopupUI : public Popup {
public:
    // The popup's switches, in the order of its rows.
    enum class Switch { Sfx, Music, Palette, HardMode };
    static constexpr int SwitchCount = 4;
    static constexpr const char* HardModeMidRoundMessage =
        "حالت سخت فقط بین دو دور تغییر می‌کند";

    static inline engine::Ref<SettingsPopupUI> Instance;

    std::array<engine::Ref<engine::Button>, SwitchCount> switches;
    engine::Ref<engine::Button> closeButton;
    std::string onSprite = "toggle_on";
    std::string offSprite = "toggle_off";

    // Opens over the blurred background (the opener has played its click).
    void Show();
    // The close sound, the background back and the shrink: the popup's one close, which the
    // close button and the back key both run.
    void Hide();
    // A switch's button: turns it the other way and draws what is now stored. Hard mode is
    // refused while a round has guesses on the board and is not over.
    void Flip(Switch which);

    // The popup at `parent`/`name`, closed, its buttons wired and drawn from the stored switches.
    static SettingsPopupUI* Build(engine::GameObject* parent, const char* name);

protected:
    void Awake() override;
    void Start() override;

private:
    static bool IsOn(Switch which);
    static void Set(Switch which, bool on);
    // Draws the switches from the stored keys. The root starts switched off, so Build runs it
    // too and Start repeats it harmlessly.
    void Redraw();
    void Draw(Switch which);
};

}  // namespace game

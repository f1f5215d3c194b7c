// The base of every popup: a full-screen backdrop that takes every press (nothing behind a popup
// can be clicked), a panel that springs open and shrinks away with the shared popup effects, the
// popup sounds, the blurred page background while it is open, and a place in the registry of
// open popups that the back key closes from. Open and Close are the only way in and out.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelStyle.h"
#include "game/ui/Theme.h"

namespace engine {
class Button;
class RtlText;
}  // namespace engine

namespace game {

class Popup : public engine::Behaviour {
public:
    // Set by Build (or the page): what the effects scale.
    engine::Ref<engine::RectTransform> panel;
    // false: the back key passes over this popup (one that must be answered).
    bool closesOnBack = true;
    // true: the back key stops at this popup and closes nothing, not even one below it.
    bool holdsBack = false;
    // true: the page background turns blurred while this popup is open.
    bool blursBackground = false;
    // true: answered before any popup opened after it, which goes under it (a mandatory prompt).
    bool staysOnTop = false;
    // The popup sounds: none on opening unless asked (the opener has played its own click), the
    // close sound on closing unless the popup's ending has a sound of its own.
    bool opensWithSound = false;
    bool closesWithSound = true;
    // false: shown at once at its authored scale, without the springy effect.
    bool growsIn = true;
    // Raised by Close, whichever way it came (a button or the back key), before the effect: what
    // the owner does on every close (store a flag, say).
    engine::Event<> OnClosing;
    // Bound by the main scene for the page manager above the toolkit: redraws the page background,
    // which is blurred while its page asks for it or any open popup blurs it.
    static inline engine::Hook<void()> backgroundChanged;

    // Switches the popup on and grows its panel in; it becomes the top popup. Its buttons take
    // presses again.
    void Open();
    // The one way a popup closes, by its buttons and by the back key alike: the close sound,
    // the background put back, and the panel shrinks; the popup leaves the registry and its
    // buttons stop taking presses at once, so a second tap during the shrink does nothing.
    void Close();
    // Gone at once, without the effect or the sound: for a popup whose moment has passed elsewhere.
    void CloseNow();
    bool IsOpen() const;
    // Changes holdsBack while the popup is open (a wheel that must finish its turn first).
    void HoldBack(bool on);
    // Whether any popup that blurs the background is open.
    static bool AnyOpenBlurs();

    // A closed popup named `name` under `parent`: the root fills the screen with the backdrop and
    // carries the Popup; its child "Panel" is centred at `panelSize` in the `card` style.
    template <class T = Popup>
    static T* Build(engine::GameObject* parent, const std::string& name, engine::Vector2 panelSize,
                    const PanelStyle& card = Theme::Card) {
        engine::GameObject* root = MakeRoot(parent, name, panelSize, card);
        T* popup = root->AddComponent<T>();
        popup->panel = engine::RectTransform::Of(root->Find("Panel"));
        return popup;
    }

    // The parts every popup panel has: a heading along its top and one wide button along its
    // foot (closing it, usually), both centred in a panel `panelWidth` wide.
    static engine::RtlText* Title(engine::GameObject* panel, float panelWidth, const std::string& text,
                                  float fromTop = TitleTop);
    static engine::Button* FootButton(engine::GameObject* panel, float panelWidth, const std::string& name,
                                      const std::string& label);
    static constexpr float TitleTop = 70;
    static constexpr float TitleHeight = 110;
    static constexpr float FootBottom = 70;

private:
    static engine::GameObject* MakeRoot(engine::GameObject* parent, const std::string& name,
                                        engine::Vector2 panelSize, const PanelStyle& card);
    void TakePresses(bool on);
    void Register();
    static void BackgroundChanged();
};

}  // namespace game

// The how-to-play panel that opens by itself on the first run and never again once the player
// has closed it. The flag is set on closing, so quitting with the panel up shows it again.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"

namespace game {

class TutorialManager : public engine::Behaviour {
public:
    // int; any value but 0 means the player has closed the tutorial once.
    static constexpr const char* TUTORIAL_SHOWN_KEY = "TutorialShown";
    static constexpr float CloseDuration = 0.25f;

    // The panel over its backdrop, shown at once; it shrinks away in CloseDuration.
    engine::Ref<Popup> popup;
    engine::Ref<engine::Button> closeButton;

    // The close button's handler; the back key closes the same way.
    void CloseTutorial();

    // The panel at `popups`/Tutorial and its manager at `parent`/TutorialManager.
    static TutorialManager* Build(engine::GameObject* parent, engine::GameObject* popups);

protected:
    void Start() override;

private:
    void ShowTutorial();
    void StoreShown();

    engine::Subscription closing;
};

}  // namespace game

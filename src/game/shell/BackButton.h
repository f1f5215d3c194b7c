// An on-screen back button: a click plays the click sound and steps the pages back.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class BackButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> backButton;

    // The click handler; public so the page builder can give it to the button it builds.
    void OnBack();

protected:
    void Start() override;
};

}  // namespace game

// An on-screen back button: a click plays the click sound and steps the pages back.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class BackButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> backButton;

    // The click handler the page builder gives the button it builds.
    void OnBack();
};

}  // namespace game

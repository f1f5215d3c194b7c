// How the game page shows which kind of round is on it: in the word of the day the three
// power-ups are grey and take no presses, and the day's label ("واژهٔ روز N") stands where the
// scores are; the endless round gets its scores and power-ups back.
#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"

namespace game {

class DailyRoundLook : public engine::Behaviour {
public:
    // Set in the scene.
    std::array<engine::Ref<engine::Button>, 3> powerUps;
    engine::Ref<engine::GameObject> scores;
    engine::Ref<engine::RtlText> dailyLabel;

    static std::string LabelFor(int day);
    // Draws the look of the round now on the round controller.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription roundStarted;
};

}  // namespace game

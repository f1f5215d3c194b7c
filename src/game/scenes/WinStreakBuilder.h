// The win-streak challenge of the main scene: its manager (with the chest a claim grants, from the
// authoring data), the registration and progress popups, the main page's button, and the round-end
// popup's way to the progress popup.
//
// Objects it makes:
//   WinStreakManager                      the challenge (a root of the scene)
//   Main/Popups/WinStreakRegister         registration popup: Panel/Register, Panel/Close
//   Main/Popups/WinStreakProgress         progress popup: Panel/Progress, Status, Continue, Claim
//   Main/Pages/Main/WinStreak             the button, with Ring, Timer and Caption
#pragma once
#include "engine/core/GameObject.h"

namespace game {

class WinStreakBuilder {
public:
    static constexpr const char* ManagerName = "WinStreakManager";
    static constexpr const char* RegisterPopupName = "WinStreakRegister";
    static constexpr const char* ProgressPopupName = "WinStreakProgress";
    static constexpr const char* ButtonName = "WinStreak";
    // The chest of data/chests.json that a completed challenge gives.
    static constexpr const char* RewardChestName = "epicChest";

    // Call after the statistics are built: the challenge must count a round after them.
    static void Build(engine::GameObject* root, engine::GameObject* mainPage);
};

}  // namespace game

// Builds the word of the day into the main scene: its service, the main page's button, the
// result and statistics popups, and the game page's look of a daily round.
#pragma once
#include "engine/core/GameObject.h"

namespace game {

class DailyWordBuilder {
public:
    static constexpr const char* ButtonName = "DailyWord";
    static constexpr const char* ResultPopupName = "DailyResult";
    static constexpr const char* StatsPopupName = "DailyStats";

    // After the pages and the statistics popup (the popups go over it).
    static void Build(engine::GameObject* root, engine::GameObject* mainPage, engine::GameObject* gamePage);
};

}  // namespace game

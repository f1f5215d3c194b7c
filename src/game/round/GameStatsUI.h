// The statistics popup: rounds played and won, win percentage, current and best streak, and the
// chart of which guess won the rounds, the round just won marked. Values are read only when it
// opens, so a round ending while it is open does not change it.
#pragma once
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/ui/DistributionChart.h"
#include "game/ui/Popup.h"

namespace game {

class GameStatsUI : public Popup {
public:
    engine::Ref<engine::RtlText> playedText;
    engine::Ref<engine::RtlText> winText;
    engine::Ref<engine::RtlText> winPercentText;
    engine::Ref<engine::RtlText> streakText;
    engine::Ref<engine::RtlText> maxStreakText;
    engine::Ref<DistributionChart> distribution;
    engine::Ref<engine::Button> closeButton;
    // Opens the word of the day's statistics (bound by the main scene; unbound, the button does nothing).
    engine::Ref<engine::Button> dailyButton;
    static inline engine::Hook<void()> openDailyStats;

    // Redraws and opens with the popup effect over the blurred background.
    void Show();
    // The popup's one close (the close button's and the back key's): the close sound, the
    // background back, the shrink.
    void Hide();
    void OnDailyClicked();

    // The popup at `parent`/`name`, closed, with its labels and close button wired.
    static GameStatsUI* Build(engine::GameObject* parent, const char* name);

private:
    void Redraw();
};

}  // namespace game

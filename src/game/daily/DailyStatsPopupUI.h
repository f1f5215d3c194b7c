// The word of the day's statistics: days played and won, win percentage, the current and best
// streak of days won, and the guess distribution as bars scaled to the largest (the day just won
// in green). Read when it opens.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/ui/DistributionChart.h"
#include "game/ui/Popup.h"

namespace game {

class DailyStatsPopupUI : public Popup {
public:
    static constexpr const char* TitleText = "آمار واژهٔ روز";

    engine::Ref<engine::RtlText> playedText;
    engine::Ref<engine::RtlText> winText;
    engine::Ref<engine::RtlText> winPercentText;
    engine::Ref<engine::RtlText> streakText;
    engine::Ref<engine::RtlText> maxStreakText;
    engine::Ref<DistributionChart> distribution;
    engine::Ref<engine::Button> closeButton;

    void Show();
    void Hide();

    static DailyStatsPopupUI* Build(engine::GameObject* parent, const char* name);

private:
    void Redraw();
};

}  // namespace game

// The word of the day's statistics: days played and won, win percentage, the current and best
// streak of days won, and the guess distribution as bars scaled to the largest (the day just won
// in green). Read when it opens.
#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/ui/Popup.h"

namespace game {

class DailyStatsPopupUI : public Popup {
public:
    static constexpr const char* TitleText = "آمار واژهٔ روز";
    static constexpr float BarMaxWidth = 600;
    // A bar of no days still shows, so the row reads as a bar.
    static constexpr float BarMinWidth = 24;

    engine::Ref<engine::RtlText> playedText;
    engine::Ref<engine::RtlText> winText;
    engine::Ref<engine::RtlText> winPercentText;
    engine::Ref<engine::RtlText> streakText;
    engine::Ref<engine::RtlText> maxStreakText;
    std::array<engine::Ref<engine::Image>, 6> bars;
    std::array<engine::Ref<engine::RtlText>, 6> counts;
    engine::Ref<engine::Button> closeButton;

    void Show();
    void Hide();

    static DailyStatsPopupUI* Build(engine::GameObject* parent, const char* name);

private:
    void Redraw();
};

}  // namespace game

// The main page's win-streak button: the challenge at a glance. Grey while locked or cooling
// down, a ring of the wins reached, and the time left under it; a press opens the registration
// or the progress popup, or says why neither opens.
//
// Objects it makes: NAME (the button) with Icon, Ring (ProgressRing), Timer (CountdownLabel)
// and Caption (shown while there is no timer).
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"
#include "game/ui/CountdownLabel.h"
#include "game/ui/ProgressRing.h"

namespace game {

class WinStreakProgressPopupUI;
class WinStreakRegisterPopupUI;

class WinStreakButtonUI : public engine::Behaviour {
public:
    static constexpr const char* CaptionText = "برد متوالی";
    // The challenge's deadlines are noticed by the timer reaching zero; this poll is the net for
    // a clock moved by hand.
    static constexpr float PollSeconds = 1;

    engine::Ref<WinStreakRegisterPopupUI> registerPopup;
    engine::Ref<WinStreakProgressPopupUI> progressPopup;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Image> icon;
    engine::Ref<ProgressRing> progressFillImage;
    engine::Ref<CountdownLabel> timerText;
    engine::Ref<engine::RtlText> caption;

    // Look, ring and countdown, in that order.
    void RefreshUI();
    void OnClicked();

    static WinStreakButtonUI* Build(engine::GameObject* parent, const std::string& name,
                                    WinStreakRegisterPopupUI* registerPopup,
                                    WinStreakProgressPopupUI* progressPopup);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    float UpdateDueIn() const override { return PollSeconds; }

private:
    enum class TimerMode { Hidden, Running, Cooldown };
    void Subscribe();
    void RefreshLook();
    void RefreshRing();
    void RefreshTimer();
    void ShowTimer(TimerMode mode);

    TimerMode timerMode = TimerMode::Hidden;
    engine::Subscription levelChanged;
    engine::Subscription stateChanged;
    engine::Subscription levelClaimed;
    engine::Subscription streakClaimed;
};

}  // namespace game

// The win-streak progress popup: how far the player has come, the time left or the cooldown, and
// either a continue or a claim button, in one of three faces chosen from the challenge each time
// it redraws. Both buttons lead back to the main page. It must be answered: the back key stops
// at it (closing it alone would leave the game page with no round running).
//
// Objects it makes: NAME (the popup), NAME/Panel with Title, Ring, Progress ("3/5"), Status
// (the status line with its live timer), Continue and Claim.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/ui/CountdownLabel.h"
#include "game/ui/Popup.h"
#include "game/ui/ProgressRing.h"

namespace game {

class WinStreakProgressPopupUI : public Popup {
public:
    // Persian prefixes of the status line (each holds a zero-width non-joiner).
    static constexpr const char* RunningPrefix = "زمان باقی‌مانده:";
    static constexpr const char* CooldownPrefix = "چالش تمام شد. ثبت‌نام مجدد تا:";
    static constexpr const char* CompletedText = "چالش برد متوالی با موفقیت تمام شد!";

    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> claimRewardButton;
    engine::Ref<engine::RtlText> progressText;
    // The status line: prefix and timer together, the timer framed by direction marks.
    engine::Ref<CountdownLabel> statusText;
    engine::Ref<ProgressRing> progressFillImage;

    // Nothing without the challenge.
    void Show(bool playSound);
    void Hide(bool playSound);
    void RefreshUI();
    void RefreshTimerTexts();
    void UpdateProgressBar(int progress, int target);

    void OnContinueClicked();
    void OnClaimClicked();

    static WinStreakProgressPopupUI* Build(engine::GameObject* parent, const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Face { None, Running, Cooldown, Completed };
    void ShowFace(Face face);
    void ReturnToMainPage();

    Face face = Face::None;
    engine::Subscription stateChanged;
};

}  // namespace game

// The main page's word-of-the-day button: the day's number, and once today is played a check
// mark and the countdown to the next word. A tap slides to the game page and starts (or brings
// back) today's round; once today is done it opens the day's result instead. Redrawn once a
// second, so the button turns playable at midnight by itself.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/ui/CountdownLabel.h"

namespace game {

class DailyResultPopupUI;

class DailyWordButtonUI : public engine::Behaviour {
public:
    static constexpr const char* Caption = "واژهٔ روز";

    // Set in the scene.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RtlText> numberText;
    engine::Ref<engine::RtlText> captionText;
    engine::Ref<CountdownLabel> timer;
    engine::Ref<engine::GameObject> check;
    engine::Ref<DailyResultPopupUI> resultPopup;

    static constexpr float PollSeconds = 1;

    static std::string NumberFor(int day);
    void OnClicked();
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;
    float UpdateDueIn() const override;

private:
    engine::Routine StartRoundOnShownPage();

    int shownDay = -1;
    int shownDone = -1;
    float sinceRefresh = 0;
    int seenToday = -1;
};

}  // namespace game

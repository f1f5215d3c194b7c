// The word of the day's result: the day, won in k guesses or the answer when lost, the share
// button (the coloured squares, never a letter), the countdown to the next word, the daily
// statistics and the way back. Opens at the daily round's end and from the main page's button
// once today is done; it reads the stored round of the day it shows.
#pragma once
#include <string>

#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/ui/CountdownLabel.h"
#include "game/ui/Popup.h"

namespace game {

class DailyStatsPopupUI;

class DailyResultPopupUI : public Popup {
public:
    static constexpr const char* NextWordPrefix = "واژهٔ بعدی";
    static constexpr const char* SharedMessage = "نتیجه کپی شد";
    static constexpr const char* ShareLabel = "اشتراک نتیجه";

    // The day's picture: a star over gold rays once won, the night-blue moon once lost.
    engine::Ref<engine::GameObject> winArt;
    engine::Ref<engine::GameObject> loseArt;
    engine::Ref<engine::RtlText> titleText;
    engine::Ref<engine::RtlText> messageText;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<CountdownLabel> timer;
    engine::Ref<engine::Button> statsButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<DailyStatsPopupUI> statsPopup;

    // Bound by the main scene: back to the main page when the round's page is on screen.
    static inline engine::Hook<void()> leaveGamePage;

    // Reads the shown day's stored round, then opens.
    void Show();
    // What the share button copies: "واژه‌یاب روز N k/6" and the squares of each guess.
    std::string ShareText() const;
    // The message for a day won in `guesses`, or lost (with the answer).
    static std::string Message(bool won, int guesses, const std::u16string& answer);

    void OnShareClicked();
    void OnStatsClicked();
    void OnCloseClicked();

    static DailyResultPopupUI* Build(engine::GameObject* parent, const char* name);

private:
    void Redraw();
};

}  // namespace game

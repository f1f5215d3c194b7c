// The end-of-round popup, one for a win, a final loss and a skip: a sentence with the answer in
// green and a next button that leads to the next round.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/Service.h"
#include "game/ui/Popup.h"

namespace game {

class RoundController;

class PopupController : public engine::Behaviour,
                        public Service<PopupController, SecondCopy::ReplacesFirst, ServiceLifetime::Scene> {
public:
    static constexpr const char* AnswerColorTag = "<color=#009501>";
    static constexpr const char* WinText = "آفرین! درست حدس زدی!\nکلمه: ";
    static constexpr const char* LoseText = "فرصتت تمام شد!\nکلمه صحیح: ";
    static constexpr const char* SkipText = "مرحله بدون کسر امتیاز رد شد.\nکلمه صحیح: ";
    static constexpr float NextButtonStartScale = 0.6f;
    static constexpr float NextButtonGrowDuration = 0.7f;

    // Set in the scene: the popup (its root inactive while hidden, its panel what the effects
    // scale), the sentence and the next button, wired to OnNextClicked when built.
    engine::Ref<Popup> popup;
    engine::Ref<engine::Text> popupMessageText;
    engine::Ref<engine::Button> nextButton;
    // Optional: copies the round's squares (never the answer) to the clipboard.
    engine::Ref<engine::Button> shareButton;
    static constexpr const char* SharedMessage = "نتیجه کپی شد";

    void ShowWin(const std::u16string& answer);
    void ShowLose(const std::u16string& answer);
    void ShowSkip(const std::u16string& answer);
    bool IsShowing() const;
    // What the share button copies for the round now on the popup.
    std::string ShareText() const;
    void OnShareClicked();
    // The click, the popup's close, then the next round once it has shrunk away; a second tap
    // meanwhile does nothing.
    void OnNextClicked();

    // The sentence for an ending: `opening` then the answer inside the green colour tag.
    static std::string Sentence(const char* opening, const std::u16string& answer);

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(const char* opening, const std::u16string& answer);
    void ShowPopupAnimated();
    void AnimateNextButton();
    void HandleRoundStarted();

    engine::Subscription roundStarted;
    bool roundWon = false;
};

}  // namespace game

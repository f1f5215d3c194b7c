// The end-of-round popup, one for a win, a final loss and a skip: a sentence with the answer in
// green and a next button that leads to the next round. Each ending has its own heading and
// picture; a win shows what it earned, counting up, and a loss or a skip spells the answer in
// tiles of its own colour.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/Service.h"
#include "game/ui/Column.h"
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

    enum class Ending { Win, Lose, Skip };
    static constexpr const char* WinHeading = "پیروزی!";
    static constexpr const char* LoseHeading = "این بار نشد";
    static constexpr const char* SkipHeading = "کلمه رد شد";
    static constexpr int AnswerLength = 5;
    // The earned figures count up once the popup has grown in; the stars pop in one by one.
    static constexpr float EarnedCountDuration = 0.6f;
    static constexpr float StarPopDuration = 0.35f;
    static constexpr float StarPopInterval = 0.12f;

    // Set in the scene: the popup (its root inactive while hidden, its panel what the effects
    // scale), the sentence and the next button, wired to OnNextClicked when built.
    engine::Ref<Popup> popup;
    engine::Ref<engine::Text> popupMessageText;
    engine::Ref<engine::Button> nextButton;
    // Optional: copies the round's squares (never the answer) to the clipboard.
    engine::Ref<engine::Button> shareButton;
    static constexpr const char* SharedMessage = "نتیجه کپی شد";

    // Optional parts of the look, set in the scene: the heading, one picture per ending (by
    // Ending), the win's stars, the earned row with its two figures, the answer's tiles and
    // letters, and the panel's column, refitted as parts show and hide.
    engine::Ref<engine::Text> headingText;
    std::array<engine::Ref<engine::GameObject>, 3> endingArt;
    std::vector<engine::Ref<engine::RectTransform>> winStars;
    engine::Ref<engine::GameObject> earnedRow;
    engine::Ref<engine::Text> earnedPointsText;
    engine::Ref<engine::Text> earnedCoinsText;
    engine::Ref<engine::GameObject> answerRow;
    std::array<engine::Ref<engine::Image>, AnswerLength> answerTiles;
    std::array<engine::Ref<engine::Text>, AnswerLength> answerLetters;
    engine::Ref<Column> layout;

    // What the next win shows as earned, handed over by the score show before ShowWin; a win
    // shown without it shows no earned row.
    void SetEarned(int points, int coins);
    Ending CurrentEnding() const { return ending; }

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
    void Show(Ending which, const char* opening, const std::u16string& answer);
    void ShowEnding(const std::u16string& answer);
    void ShowEarned();
    void PopStars();
    void ShowPopupAnimated();
    void AnimateNextButton();
    void HandleRoundStarted();

    engine::Subscription roundStarted;
    bool roundWon = false;
    Ending ending = Ending::Win;
    // Handed over by the score show for the next win only; -1: none.
    int earnedPoints = -1;
    int earnedCoins = 0;
};

}  // namespace game

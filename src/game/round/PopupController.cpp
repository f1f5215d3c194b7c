/*
 * Fills, opens and closes the end-of-round popup. The three public show calls record whether the
 * round was won and meet in Show, which stores the ending first because the later steps branch on
 * it. Figures left by SetEarned are used up by the next Show, whatever its ending. Leaving goes
 * through OnNextClicked, which closes the popup and hands over to a pending progress popup or the
 * next round. Scene references are tested before use, so a missing part is skipped.
 */
#include "game/round/PopupController.h"

#include "engine/platform/Platform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/round/GameManager.h"
#include "game/round/GridManager.h"
#include "game/round/RoundController.h"
#include "game/round/RoundShellHooks.h"
#include "game/round/ShareResult.h"
#include "game/round/WordLoader.h"
#include "game/round/WordText.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"
#include "game/services/HPopupPool.h"
#include "game/services/RtlTextHelper.h"
#include "game/services/TweenEffects.h"
#include "game/ui/HighContrast.h"
#include "game/ui/Theme.h"

namespace game {

void PopupController::Awake() {
    ClaimInstance();
}

void PopupController::Start() {
    if (RoundController* round = RoundController::Instance.Get())
        roundStarted = round->OnRoundStarted.Subscribe(this, &PopupController::HandleRoundStarted);
}

// A round started by other means (the main page, later) while the popup still shows.
void PopupController::HandleRoundStarted() {
    if (Popup* p = popup.Get(); p && p->IsOpen()) p->CloseNow();
}

std::string PopupController::Sentence(const char* opening, const std::u16string& answer) {
    return std::string(opening) + AnswerColorTag + WordText::ToUtf8(answer) + "</color>";
}

void PopupController::ShowWin(const std::u16string& answer) {
    roundWon = true;
    Show(Ending::Win, WinText, answer);
}

void PopupController::ShowLose(const std::u16string& answer) {
    roundWon = false;
    Show(Ending::Lose, LoseText, answer);
}

void PopupController::ShowSkip(const std::u16string& answer) {
    roundWon = false;
    Show(Ending::Skip, SkipText, answer);
}

// Must come before ShowWin, which reads the figures at once. Negatives become 0 because -1 in
// earnedPoints means nothing was handed over: (-5, 3) is shown as +0 and +3.
void PopupController::SetEarned(int points, int coins) {
    earnedPoints = points < 0 ? 0 : points;
    earnedCoins = coins < 0 ? 0 : coins;
}

bool PopupController::IsShowing() const {
    const Popup* p = popup.Get();
    return p && p->IsOpen();
}

void PopupController::Show(Ending which, const char* opening, const std::u16string& answer) {
    ending = which;
    if (engine::Text* text = popupMessageText.Get()) text->SetText(Sentence(opening, answer));
    ShowEnding(answer);
    ShowPopupAnimated();
    if (ending == Ending::Win) PopStars();
    ShowEarned();
}

// The enum value indexes the headings, the styles and endingArt, so a new ending needs an entry in
// each at the same position.
void PopupController::ShowEnding(const std::u16string& answer) {
    static constexpr const char* kHeadings[] = {WinHeading, LoseHeading, SkipHeading};
    static constexpr const TextStyle* kHeadingStyles[] = {&Theme::WinHeading, &Theme::LoseHeading,
                                                          &Theme::SkipHeading};
    const auto index = static_cast<size_t>(ending);
    if (engine::Text* heading = headingText.Get()) {
        heading->SetText(kHeadings[index]);
        heading->SetColor(kHeadingStyles[index]->colour);
    }
    for (size_t i = 0; i < endingArt.size(); ++i)
        if (engine::GameObject* art = endingArt[i].Get()) art->SetActive(i == index);

    // The board has just shown a won answer in green; a lost or skipped one is spelled here.
    if (engine::GameObject* row = answerRow.Get()) row->SetActive(ending != Ending::Win);
    const PanelStyle& tile = ending == Ending::Skip ? Theme::SkipAnswerTile : Theme::LoseAnswerTile;
    const TextStyle& letter = ending == Ending::Skip ? Theme::SkipAnswerLetter : Theme::LoseAnswerLetter;
    // One tile per UTF-16 unit: a three-letter answer fills tiles 0 to 2 and hides 3 and 4, and
    // units past the fifth are not drawn.
    for (size_t i = 0; i < answerTiles.size(); ++i) {
        const bool used = i < answer.size();
        if (engine::Image* image = answerTiles[i].Get()) {
            image->SetColor(tile.tint);
            image->GetGameObject()->SetActive(used);
        }
        if (engine::Text* text = answerLetters[i].Get()) {
            text->SetColor(letter.colour);
            text->SetText(used ? WordText::ToUtf8(answer.substr(i, 1)) : "");
        }
    }
}

void PopupController::ShowEarned() {
    const bool shown = ending == Ending::Win && earnedPoints >= 0;
    if (engine::GameObject* row = earnedRow.Get()) row->SetActive(shown);
    // Comes after ShowEnding and the line above have switched their rows, so the height is fitted
    // to what this ending shows.
    if (Column* column = layout.Get()) column->FitHeight();
    // A loss or a skip also discards the figures, so they cannot turn up in a later win.
    if (!shown) {
        earnedPoints = -1;
        return;
    }
    auto write = [](const engine::Ref<engine::Text>& label, int value) {
        if (engine::Text* l = label.Get()) l->SetText(RtlTextHelper::Ltr("+" + std::to_string(value)));
    };
    // The count waits for ShowDuration; without these zeros the labels would show the previous
    // win's figures until then.
    write(earnedPointsText, 0);
    write(earnedCoinsText, 0);
    // Counted up once the panel has grown in, in the time the popup effects use.
    engine::Ref<PopupController> self(this);
    // Copied out before the reset below, which makes the handover good for one win.
    const int points = earnedPoints;
    const int coins = earnedCoins;
    earnedPoints = -1;
    for (auto [label, to] : {std::pair{earnedPointsText, points}, std::pair{earnedCoinsText, coins}}) {
        if (engine::Text* l = label.Get()) engine::Tweens::Kill(l);
        engine::Tweens::Int(0, to, EarnedCountDuration, [label = label, write](int v) { write(label, v); })
            .SetDelay(TweenEffects::ShowDuration)
            .SetTarget(label.Get());
    }
}

// Stars are held at zero scale, the first until ShowDuration has passed and each next one 0.12 s
// longer; as one pop lasts 0.35 s, they overlap. An empty reference is passed over without using
// up a slot.
void PopupController::PopStars() {
    float delay = TweenEffects::ShowDuration;
    for (auto& ref : winStars) {
        engine::RectTransform* star = ref.Get();
        if (!star) continue;
        engine::Tweens::Kill(star);
        star->SetLocalScale(engine::Vector3::Zero());
        engine::Tweens::Scale(star, engine::Vector3::One(), StarPopDuration)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(delay);
        delay += StarPopInterval;
    }
}

void PopupController::ShowPopupAnimated() {
    if (Popup* p = popup.Get()) p->Open();
    AnimateNextButton();
}

std::string PopupController::ShareText() const {
    GameManager* game = GameManager::Instance.Get();
    // The answer index has already moved on to the next round, so it reads as this round's number.
    int number = 1;
    // An index of 0 is taken as wrapped past the last word: with 300 words, 7 gives round 7 and 0
    // gives round 300. Without a loader the number stays 1.
    if (RoundController* round = RoundController::Instance.Get())
        if (WordLoader* words = round->wordLoader.Get())
            number =
                words->answerIndex > 0 ? words->answerIndex : static_cast<int>(words->answerWordPool.size());
    return ShareResult::Text(ShareResult::RowsOf(game ? game->gridManager.Get() : nullptr), number, roundWon,
                             HighContrast::IsOn());
}

void PopupController::OnShareClicked() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
    engine::Platform::SetClipboardText(ShareText());
    if (HPopupPool* pool = HPopupPool::Instance.Get()) pool->Get()->Setup(SharedMessage);
}

void PopupController::AnimateNextButton() {
    engine::Button* button = nextButton.Get();
    if (!button) return;
    auto* rt = engine::RectTransform::Of(button->GetGameObject());
    // An unfinished grow from the last opening is ended first, or two tweens would set the same
    // scale.
    engine::Tweens::Kill(rt);
    rt->SetLocalScale({NextButtonStartScale, NextButtonStartScale, 1});
    engine::Tweens::Scale(rt, engine::Vector3::One(), NextButtonGrowDuration).SetEase(engine::Ease::OutBack);
}

void PopupController::OnNextClicked() {
    // Taken once: a second tap would start a second round and skip an answer.
    Popup* p = popup.Get();
    if (!p || !p->IsOpen()) return;
    // Its close sound is the click.
    p->Close();
    // Counted in unscaled time, as the hide effect is, so both end together.
    engine::Tweens::DelayedCall(
        TweenEffects::HideDuration,
        [] {
            // A true result means the progress popup has the turn, and no round is started here.
            // The callback keeps no pointer to this popup and looks the controller up afresh, as
            // either may be gone when the delay ends.
            if (RoundShellHooks::ShowProgressPopupIfPending()) return;
            if (RoundController::Instance) RoundController::Instance->StartNewRound();
        },
        true);
}

}  // namespace game

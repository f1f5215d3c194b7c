#include "game/round/Tile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/WordText.h"

namespace game {

namespace {
std::string LetterText(char16_t c) {
    return WordText::ToUtf8(std::u16string(1, c));
}
}  // namespace

void Tile::Awake() {
    if (!backgroundImage) backgroundImage = GetComponent<engine::Image>();
    normalScale = engine::Vector3::One();
    activeScale = engine::Vector3::One() * activeScaleMultiplier;
    if (auto* rt = GetComponent<engine::RectTransform>()) restRotation = rt->GetLocalRotation();
}

engine::Image* Tile::Background() {
    // A tile used before it woke (made under a hidden page) still finds its own image.
    if (!backgroundImage) backgroundImage = GetComponent<engine::Image>();
    return backgroundImage.Get();
}

void Tile::SetBackground(const engine::Sprite* sprite, const engine::Color* tint) {
    engine::Image* image = Background();
    if (!image) return;
    if (sprite) image->SetSprite(sprite);
    if (tint) image->SetColor(*tint);
    if (engine::Text* t = mainText.Get(); t && sprite)
        t->SetColor(sprite == whiteSprite ? evaluatedLetterColor : letterColor);
}

void Tile::SetLetter(char16_t c) {
    if (engine::Text* t = mainText.Get()) t->SetText(LetterText(c));
    if (hasHint) {
        if (engine::Text* h = hintText.Get()) h->SetEnabled(false);
        SetBackground(brownSprite, &defaultColor);
    }
}

void Tile::ClearLetter() {
    if (engine::Text* t = mainText.Get()) t->SetText("");
    if (hasHint) {
        if (engine::Text* h = hintText.Get()) h->SetEnabled(true);
        SetBackground(brownSprite, &hintActiveColor);
    }
}

void Tile::SetHint(char16_t letter) {
    if (engine::Text* h = hintText.Get()) {
        h->SetText(LetterText(letter));
        h->GetGameObject()->SetActive(true);
        // Typing over a hinted cell switched the label off; an empty cell shows the hint again.
        const engine::Text* t = mainText.Get();
        h->SetEnabled(!t || t->GetText().empty());
    }
    SetBackground(brownSprite, &hintActiveColor);
    hasHint = true;
}

void Tile::ResetState() {
    StopFlip();
    SetBackground(brownSprite, &defaultColor);
    if (engine::Text* t = mainText.Get()) t->SetText("");
    if (engine::Text* h = hintText.Get()) {
        h->SetText("");
        h->GetGameObject()->SetActive(false);
        h->SetEnabled(true);  // a reset cell carries nothing left over from typing
    }
    hasHint = false;
    CurrentState = LetterState::Neutral;
    SetActiveHighlight(false);
}

void Tile::SetState(LetterState state) {
    CurrentState = state;
    const engine::Color* tint = nullptr;
    switch (state) {
        case LetterState::Absent:
            tint = &absentColor;
            break;
        case LetterState::Present:
            tint = &presentColor;
            break;
        case LetterState::Correct:
            tint = &correctColor;
            break;
        case LetterState::Neutral:
            break;  // white background, tint left as it was
    }
    SetBackground(whiteSprite, tint);
}

void Tile::ApplyStateWithAnimation(LetterState state) {
    // A second flip on the same tile starts from where the tile rests, not from mid-turn.
    StopFlip();
    flipRoutine = StartCoroutine(FlipAnimation(state));
}

bool Tile::IsFlipping() const {
    return engine::Scheduler::IsRunning(flipRoutine);
}

void Tile::StopFlip() {
    if (!flipRoutine) return;
    const bool running = engine::Scheduler::IsRunning(flipRoutine);
    StopCoroutine(flipRoutine);
    flipRoutine = {};
    // A board reset during a flip must not leave the tile turned or recoloured later.
    if (running)
        if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetLocalRotation(restRotation);
}

engine::Routine Tile::FlipAnimation(LetterState state) {
    // Looked up each frame rather than kept: the routine outlives the frame it started in.
    auto rotate = [this](engine::Quaternion q) {
        if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetLocalRotation(q);
    };
    const auto* rt = GetComponent<engine::RectTransform>();
    const engine::Quaternion start = rt ? rt->GetLocalRotation() : engine::Quaternion::Identity();
    restRotation = start;
    const engine::Quaternion mid = engine::Quaternion::Euler(0, 90, 0);
    float elapsed = 0;
    while (elapsed < flipDuration) {
        rotate(engine::Quaternion::Lerp(start, mid, elapsed / flipDuration));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    rotate(mid);
    SetState(state);  // edge-on, so the change of colour is never seen
    elapsed = 0;
    while (elapsed < flipDuration) {
        rotate(engine::Quaternion::Lerp(mid, start, elapsed / flipDuration));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    rotate(start);
}

void Tile::SetActiveHighlight(bool active) {
    scaleTween.Kill(false);
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    scaleTween = engine::Tweens::Scale(rt, active ? activeScale : normalScale, scaleDuration)
                     .SetEase(active ? engine::Ease::OutBack : engine::Ease::OutQuad);
}

}  // namespace game

namespace game {

void Tile::ApplyPalette(const LetterPalette& palette) {
    absentColor = palette.absent;
    presentColor = palette.present;
    correctColor = palette.correct;
    // A flip still under way picks the new colours up when it turns edge-on.
    if (CurrentState == LetterState::Neutral) return;
    engine::Image* image = Background();
    if (!image) return;
    if (CurrentState == LetterState::Absent) image->SetColor(absentColor);
    if (CurrentState == LetterState::Present) image->SetColor(presentColor);
    if (CurrentState == LetterState::Correct) image->SetColor(correctColor);
}

}  // namespace game

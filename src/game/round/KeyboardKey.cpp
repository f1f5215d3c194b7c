/*
 * Ties one on-screen key to the keyboard controller and paints its state. Start registers
 * single-letter keys, and PressKey passes the key's value on. UpdateState moves the state upward,
 * ResetKey clears it, and ApplyPalette repaints the current one.
 */
#include "game/round/KeyboardKey.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/round/KeyboardController.h"

namespace game {

void KeyboardKey::Awake() {
    keyImage = GetComponent<engine::Image>();
}

void KeyboardKey::Start() {
    // The submit and delete keys have longer values and are not letters to colour.
    if (keyValue.size() == 1 && KeyboardController::Instance)
        KeyboardController::Instance->RegisterKey(keyValue[0], this);
}

void KeyboardKey::PressKey() {
    if (KeyboardController::Instance) KeyboardController::Instance->OnScreenKeyPressed(keyValue);
}

void KeyboardKey::UpdateState(LetterState newState) {
    // A Correct key (3) offered Absent (1) keeps its colour. An equal state passes and repaints.
    if (newState < currentState) return;
    revealed = true;
    // Stored before the image test, so a key without an image still reports its state.
    currentState = newState;
    engine::Image* image = keyImage.Get();
    if (!image) return;
    switch (newState) {
        case LetterState::Absent:
            image->SetColor(absentColor);
            break;
        case LetterState::Present:
            image->SetColor(presentColor);
            break;
        case LetterState::Correct:
            image->SetColor(correctColor);
            break;
        case LetterState::Neutral:
            break;
    }
}

void KeyboardKey::ResetKey() {
    // Set directly, as UpdateState would refuse Neutral on a coloured key.
    currentState = LetterState::Neutral;
    revealed = false;
    if (engine::Image* image = keyImage.Get()) image->SetColor(engine::Color::White());
}

}  // namespace game

namespace game {

void KeyboardKey::ApplyPalette(const LetterPalette& palette) {
    // Stored for Neutral keys too, so a later UpdateState paints with the new palette.
    absentColor = palette.absent;
    presentColor = palette.present;
    correctColor = palette.correct;
    engine::Image* image = keyImage.Get();
    if (!image || currentState == LetterState::Neutral) return;
    if (currentState == LetterState::Absent) image->SetColor(absentColor);
    if (currentState == LetterState::Present) image->SetColor(presentColor);
    if (currentState == LetterState::Correct) image->SetColor(correctColor);
}

}  // namespace game

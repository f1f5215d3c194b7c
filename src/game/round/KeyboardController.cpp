/*
 * Keeps a small list of letter keys, looked up by lower-cased letter, and turns a press into a
 * call on the GameManager. Awake fills the list from child keys, and keys also register themselves
 * in Start. Accepted presses, MarkInput and ResetKeyboard stamp lastInputTime, which the word hint
 * reads to tell how long the player has been idle.
 */
#include "game/round/KeyboardController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/round/GameManager.h"
#include "game/round/KeyboardKey.h"
#include "game/round/WordText.h"
#include "game/services/AudioManager.h"

namespace game {

namespace {
float Now() {
    return static_cast<float>(engine::Time::TimeSinceStart());
}
void PlaySound(GameAudioType type) {
    if (AudioManager::Instance) AudioManager::Instance->Play(type);
}
}  // namespace

void KeyboardController::Awake() {
    ClaimInstance();
    // Keys under the controller register now as well as in their own Start: a round started in
    // the frame the page first shows must already find them. The first registration wins, so
    // the later one changes nothing.
    std::vector<KeyboardKey*> keys;
    GetGameObject()->GetComponentsInChildren(keys, true);
    for (KeyboardKey* key : keys)
        if (key->keyValue.size() == 1) RegisterKey(key->keyValue[0], key);
}

void KeyboardController::Start() {
    // Counts the idle wait from the keyboard's start; left at 0, it would include the time since
    // the engine started.
    lastInputTime = Now();
}

void KeyboardController::RegisterKey(char16_t c, KeyboardKey* key) {
    if (!key) return;
    const char16_t lower = WordText::ToLower(c);
    for (const auto& entry : keyMap)
        if (entry.first == lower) return;
    keyMap.emplace_back(lower, key);
}

KeyboardKey* KeyboardController::GetKey(char16_t c) const {
    const char16_t lower = WordText::ToLower(c);
    for (const auto& entry : keyMap)
        if (entry.first == lower) return entry.second.Get();
    return nullptr;
}

void KeyboardController::OnScreenKeyPressed(const std::u16string& key) {
    GameManager* game = GameManager::Instance.Get();
    // A press refused here leaves lastInputTime as it was.
    if (!game || game->IsGameOver()) return;
    lastInputTime = Now();
    // The two control values are tested before letters, since the last branch uses just the first
    // unit: "ENTER" would otherwise be typed as "e".
    if (key == EnterValue) {
        game->SubmitWord();
        PlaySound(GameAudioType::Click);
    } else if (key == BackValue) {
        game->DeleteLetter();
        PlaySound(GameAudioType::RemoveWord);
    } else if (!key.empty()) {
        game->AddLetter(WordText::ToLower(key[0]));
        PlaySound(GameAudioType::Click);
    }
}

void KeyboardController::MarkInput() {
    lastInputTime = Now();
}

void KeyboardController::ResetKeyboard() {
    lastInputTime = Now();
    for (const auto& entry : keyMap)
        if (KeyboardKey* key = entry.second.Get()) key->ResetKey();
}

}  // namespace game

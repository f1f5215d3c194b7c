// The registry of the on-screen letter keys and the one entry point for their presses; keeps
// the time of the player's last input for the word hint's idle animation.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/Service.h"

namespace game {

class KeyboardKey;

class KeyboardController
    : public engine::Behaviour,
      public Service<KeyboardController, SecondCopy::ReplacesFirst, ServiceLifetime::Scene> {
public:
    static constexpr std::u16string_view EnterValue = u"ENTER";
    static constexpr std::u16string_view BackValue = u"BACK";

    // Seconds of engine time since start at the last accepted press or keyboard reset.
    float LastInputTime() const { return lastInputTime; }
    // Counts as input now (the word hint's press, which is not a key).
    void MarkInput();

    // Keyed by the lower-cased letter; the first key registered for a letter wins.
    void RegisterKey(char16_t c, KeyboardKey* key);
    KeyboardKey* GetKey(char16_t c) const;
    void OnScreenKeyPressed(const std::u16string& key);
    void ResetKeyboard();
    // Registered keys in registration order.
    const std::vector<std::pair<char16_t, engine::Ref<KeyboardKey>>>& Keys() const { return keyMap; }

protected:
    void Awake() override;
    void Start() override;

private:
    // A 33-letter keyboard: a vector keeps registration order and is as fast as a map here.
    std::vector<std::pair<char16_t, engine::Ref<KeyboardKey>>> keyMap;
    float lastInputTime = 0;
};

}  // namespace game

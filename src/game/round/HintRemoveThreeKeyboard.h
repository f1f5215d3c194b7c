// The keyboard-hint power-up: spends a keyboard hint to mark up to three untouched letters that
// are not in the answer as absent. The marks are not stored: a relaunch, revive or new round
// brings those keys back neutral.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class HintRemoveThreeKeyboard : public engine::Behaviour {
public:
    static constexpr const char* NoCandidateMessage = "هیچ حرفی برای حذف وجود ندارد";
    static constexpr const char* ShortBalanceMessage = "راهنمای کیبورد کافی نیست";
    static constexpr int LettersMarked = 3;

    void Use();
    bool Activate(bool previewOnly);
    // Untouched keys whose letter is not in the answer, in the keyboard's registration order.
    static std::vector<char16_t> CandidateLetters();
};

}  // namespace game

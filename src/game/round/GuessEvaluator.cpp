/*
 * Scores a guess in two passes over fixed five-slot arrays: exact positions first, then misplaced
 * letters against the answer positions still free. A bit mask shared by both passes stops one
 * answer letter from being matched twice. EvaluateGuess runs the static Evaluate on the object's
 * own array.
 */
#include "game/round/GuessEvaluator.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/round/WordText.h"

namespace game {

const GuessEvaluator::Results& GuessEvaluator::EvaluateGuess(const std::u16string& guess,
                                                             const std::u16string& answer) {
    Evaluate(guess, answer, results);
    return results;
}

void GuessEvaluator::Evaluate(const std::u16string& guess, const std::u16string& answer, Results& results) {
    if (guess.size() < kWordSize || answer.size() < kWordSize) {
        engine::Log::Warning("GuessEvaluator: guess '" + WordText::ToUtf8(guess) + "' or answer '" +
                             WordText::ToUtf8(answer) + "' is shorter than five letters");
    }
    // A unit past the end of a short word takes part in no match.
    std::array<char16_t, kWordSize> g{};
    std::array<char16_t, kWordSize> a{};
    std::array<bool, kWordSize> hasGuess{};
    std::array<bool, kWordSize> hasAnswer{};
    for (size_t i = 0; i < kWordSize; ++i) {
        hasGuess[i] = i < guess.size();
        hasAnswer[i] = i < answer.size();
        if (hasGuess[i]) g[i] = WordText::ToLower(guess[i]);
        if (hasAnswer[i]) a[i] = WordText::ToLower(answer[i]);
    }

    // With answer "abbey" and guess "bobby", the first pass marks positions 2 and 4 Correct, so
    // used is 0b10100. The second gives position 0 the b at answer position 1 as Present; the b at
    // position 3 finds none left and stays Absent.
    uint32_t used = 0;  // bit j: answer position j is already matched
    for (size_t i = 0; i < kWordSize; ++i) {
        if (hasGuess[i] && hasAnswer[i] && g[i] == a[i]) {
            results[i] = LetterState::Correct;
            used |= 1u << i;
        } else {
            results[i] = LetterState::Absent;
        }
    }
    for (size_t i = 0; i < kWordSize; ++i) {
        if (results[i] == LetterState::Correct || !hasGuess[i]) continue;
        for (size_t j = 0; j < kWordSize; ++j) {
            if ((used & (1u << j)) == 0 && hasAnswer[j] && a[j] == g[i]) {
                results[i] = LetterState::Present;
                used |= 1u << j;
                break;
            }
        }
    }
}

}  // namespace game

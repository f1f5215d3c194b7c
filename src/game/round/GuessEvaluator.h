// Colours each letter of a submitted guess against the answer. A scene object that the round
// flow calls for every submitted guess and for every guess restored from a saved session.
#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/round/LetterState.h"
#include "game/round/WordRules.h"

namespace game {

class GuessEvaluator : public engine::Behaviour {
public:
    using Results = std::array<LetterState, kWordSize>;

    // Only the first five UTF-16 units of each word are looked at. Returns this object's own
    // array, overwritten by the next call: use or copy it before evaluating again.
    const Results& EvaluateGuess(const std::u16string& guess, const std::u16string& answer);

    // The same evaluation into a caller's array. Exact matches are served first; the remaining
    // answer letters go to the other guess positions in increasing order, so a repeated letter is
    // coloured at most as often as it occurs in the answer. Words shorter than five units are a
    // caller error: logged, and the missing positions count as Absent and match nothing.
    static void Evaluate(const std::u16string& guess, const std::u16string& answer, Results& results);

private:
    Results results{};
};

}  // namespace game

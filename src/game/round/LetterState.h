// The colour of a letter on a tile or a keyboard key. Keys only ever move to a higher value,
// so the order of the values matters.
#pragma once
#include <cstdint>

namespace game {

enum class LetterState : int32_t {
    Neutral = 0,  // not evaluated yet
    Absent = 1,   // not in the answer, or all its occurrences are already taken
    Present = 2,  // in the answer at another position
    Correct = 3,  // in the answer at this position
};

}  // namespace game

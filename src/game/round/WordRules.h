// The shape of every round: a word of five letters, found in at most six guesses. The board,
// the keyboard, the evaluation and the stored session all size themselves from these.
#pragma once
#include <cstddef>

namespace game {

inline constexpr int kWordLength = 5;
inline constexpr int kMaxGuesses = 6;
// The same length for containers and string sizes.
inline constexpr std::size_t kWordSize = static_cast<std::size_t>(kWordLength);

}  // namespace game

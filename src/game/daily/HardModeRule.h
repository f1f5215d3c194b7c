// Hard mode: every letter shown green stays in its place and every letter shown yellow is used
// again, in each later guess of the round. The game's own switch, off by default; it changes
// only between rounds, so a round is played under one rule from its first guess to its end.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/round/LetterState.h"
#include "game/round/WordRules.h"

namespace game {

class HardModeRule {
public:
    static constexpr const char* HARD_MODE_KEY = "HARD_MODE";

    // A guess already on the board, with the colours its tiles show.
    struct Row {
        std::u16string letters;
        std::array<LetterState, kWordSize> states{};
    };

    static bool IsOn();
    static void Set(bool on);

    // The first broken rule as the player's message, or none. Greens first, by column (column 0
    // is the first letter read); a hint letter (code 0 where none) counts as a green. Then
    // yellows, in the order they were shown: each needs one copy of its letter in the guess
    // besides the copies the greens of that letter already hold.
    static std::optional<std::string> FirstViolation(const std::vector<Row>& rows,
                                                     const std::array<char16_t, kWordSize>& hints,
                                                     std::u16string_view guess);

    // The rule for the round in play, when the switch is on: the earlier rows of the round's stored
    // guesses, scored against the current answer, and the round's hint letters.
    static std::optional<std::string> CheckCurrentRound(std::u16string_view guess);
};

}  // namespace game

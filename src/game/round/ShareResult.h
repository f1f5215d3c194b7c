// The round's result as the player shares it: the game's name, the round's number, the guesses
// used and one line of coloured squares per guess. Never a letter, so it gives nothing away.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/round/LetterState.h"

namespace game {

class GridManager;

class ShareResult {
public:
    static constexpr const char* GameName = "واژه‌یاب";
    using Row = std::array<LetterState, 5>;

    // `won`: the last row is the answer; otherwise the count reads X. High contrast swaps green
    // and yellow for orange and blue, as on the board.
    static std::string Text(const std::vector<Row>& rows, int roundNumber, bool won, bool highContrast);
    // The word of the day's: "واژه‌یاب روز N k/6" (or X/6), then the same squares.
    static std::string DailyText(const std::vector<Row>& rows, int day, bool won, bool highContrast);
    // The rows of `guesses` scored against `answer` (a guess that is not five letters is left out).
    static std::vector<Row> RowsOf(const std::vector<std::u16string>& guesses, const std::u16string& answer);
    // The evaluated rows of the board, top down (a row counts once every tile has its verdict).
    static std::vector<Row> RowsOf(GridManager* grid);

private:
    static std::string Compose(const std::string& heading, const std::vector<Row>& rows, bool won,
                               bool highContrast);
};

}  // namespace game

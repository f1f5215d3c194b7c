#include "game/round/ShareResult.h"

#include "game/round/GridManager.h"
#include "game/round/GuessEvaluator.h"
#include "game/round/Tile.h"

namespace game {

std::string ShareResult::Text(const std::vector<Row>& rows, int roundNumber, bool won, bool highContrast) {
    return Compose(std::string(GameName) + " #" + std::to_string(roundNumber), rows, won, highContrast);
}

std::string ShareResult::DailyText(const std::vector<Row>& rows, int day, bool won, bool highContrast) {
    return Compose(std::string(GameName) + " روز " + std::to_string(day), rows, won, highContrast);
}

std::vector<ShareResult::Row> ShareResult::RowsOf(const std::vector<std::u16string>& guesses,
                                                  const std::u16string& answer) {
    std::vector<Row> rows;
    for (const std::u16string& guess : guesses) {
        if (guess.size() != 5) continue;
        GuessEvaluator::Results states{};
        GuessEvaluator::Evaluate(guess, answer, states);
        rows.push_back(states);
    }
    return rows;
}

std::string ShareResult::Compose(const std::string& heading, const std::vector<Row>& rows, bool won,
                                 bool highContrast) {
    const char* correct = highContrast ? "🟧" : "🟩";
    const char* present = highContrast ? "🟦" : "🟨";
    const char* absent = "⬜";
    std::string text =
        heading + " " + (won && !rows.empty() ? std::to_string(rows.size()) : std::string("X")) + "/6";
    // Squares in letter order: a right-to-left reader sees the first letter at the right, as on
    // the board.
    for (const Row& row : rows) {
        text += "\n";
        for (LetterState s : row)
            text += s == LetterState::Correct ? correct : s == LetterState::Present ? present : absent;
    }
    return text;
}

std::vector<ShareResult::Row> ShareResult::RowsOf(GridManager* grid) {
    std::vector<Row> rows;
    if (!grid) return rows;
    for (int r = 0; r < GridManager::MAX_ROWS; ++r) {
        Row row{};
        bool evaluated = true;
        for (int c = 0; c < 5; ++c) {
            Tile* tile = grid->GetTile(r, c);
            // One missing or neutral tile ends the whole scan, not just its row, so a
            // half-revealed row and those below it are left out.
            if (!tile || tile->CurrentState == LetterState::Neutral) {
                evaluated = false;
                break;
            }
            row[c] = tile->CurrentState;
        }
        if (!evaluated) break;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace game

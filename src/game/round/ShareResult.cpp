/*
 * Makes the shareable summary in two independent steps: RowsOf reads the verdicts off the tiles,
 * and Text formats such rows without touching the board.
 */
#include "game/round/ShareResult.h"

#include "game/round/GridManager.h"
#include "game/round/Tile.h"

namespace game {

std::string ShareResult::Text(const std::vector<Row>& rows, int roundNumber, bool won, bool highContrast) {
    const char* correct = highContrast ? "🟧" : "🟩";
    const char* present = highContrast ? "🟦" : "🟨";
    const char* absent = "⬜";
    // A win in three rows for round 12 gives "#12 3/6" after the name; a loss, or a win passed
    // with no rows, gives "#12 X/6".
    std::string text = std::string(GameName) + " #" + std::to_string(roundNumber) + " " +
                       (won && !rows.empty() ? std::to_string(rows.size()) : std::string("X")) + "/6";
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

/*
 * Creates the tiles once, on first need, and afterwards reaches them by row and column. Public
 * calls may come before Start, so each path to the tiles goes through EnsureGrid first. Tiles are
 * held as references that can turn null, so every use checks them. Hint letters come from the
 * RoundController, which keeps them per column.
 */
#include "game/round/GridManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/round/RoundController.h"
#include "game/round/Tile.h"

namespace game {

void GridManager::Start() {
    EnsureGrid();
    UpdateActiveTile(0, 0);
}

void GridManager::EnsureGrid() {
    if (created) return;
    // Set before the build, so a failed one logs its error once and is not tried again on later
    // calls.
    created = true;
    CreateGrid();
}

void GridManager::CreateGrid() {
    engine::GameObject* parent = tilesParent.Get();
    // Without a separate parent the tiles go under this object.
    if (!parent) parent = GetGameObject();
    if (!tileTemplate) {
        engine::Log::Error("GridManager: no tile template; the board stays empty");
        return;
    }
    for (int r = 0; r < MAX_ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            engine::GameObject* obj = engine::World::Instantiate(tileTemplate, parent);
            Tile* tile = obj ? obj->GetComponent<Tile>() : nullptr;
            if (!tile) {
                engine::Log::Error("GridManager: the tile template made no Tile");
                // The slot stays null and the other tiles are still made; readers skip the gap.
                continue;
            }
            obj->SetName("Tile" + std::to_string(r) + "_" + std::to_string(c));
            tile->ClearLetter();
            gridRows[static_cast<size_t>(r)][static_cast<size_t>(c)] = tile;
        }
    }
}

std::optional<GridManager::Row> GridManager::GetRow(int rowIndex) {
    if (rowIndex < 0 || rowIndex >= MAX_ROWS) return std::nullopt;
    EnsureGrid();
    Row row{};
    for (size_t c = 0; c < COLUMNS; ++c) row[c] = gridRows[static_cast<size_t>(rowIndex)][c].Get();
    return row;
}

Tile* GridManager::GetTile(int row, int col) {
    if (row < 0 || row >= MAX_ROWS || col < 0 || col >= COLUMNS) return nullptr;
    EnsureGrid();
    return gridRows[static_cast<size_t>(row)][static_cast<size_t>(col)].Get();
}

// Visits every tile, so callers need not remember which was highlighted. A position off the board,
// such as row 6 after the last guess, simply matches none.
void GridManager::UpdateActiveTile(int row, int col) {
    EnsureGrid();
    for (int i = 0; i < MAX_ROWS; ++i)
        for (int j = 0; j < COLUMNS; ++j)
            if (Tile* t = gridRows[static_cast<size_t>(i)][static_cast<size_t>(j)].Get())
                t->SetActiveHighlight(i == row && j == col);
}

void GridManager::ResetAllTiles() {
    EnsureGrid();
    for (auto& row : gridRows)
        for (auto& ref : row)
            if (Tile* t = ref.Get()) {
                t->ClearLetter();
                t->ResetState();
            }
    // Leaves the first cell highlighted; a caller that wants none must move the highlight
    // afterwards.
    UpdateActiveTile(0, 0);
}

// A row off the board, such as 6, or a missing round changes nothing. Hints belong to columns, so
// a hint in column 2 shows the same letter in whichever row is passed.
void GridManager::ApplyHintsToRow(int rowIndex) {
    const auto row = GetRow(rowIndex);
    if (!row) return;
    RoundController* round = RoundController::Instance.Get();
    if (!round) return;
    for (size_t i = 0; i < COLUMNS; ++i)
        if (round->columnHasHint[i] && (*row)[i]) (*row)[i]->SetHint(round->columnHintLetter[i]);
}

}  // namespace game

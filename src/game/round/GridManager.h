// Builds and drives the board of the round: 6 rows of 5 tiles, the active-cell highlight and
// the column hints shown in a row.
#pragma once
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/round/WordRules.h"

namespace engine {
class GameObject;
}

namespace game {

class Tile;

class GridManager : public engine::Behaviour {
public:
    static constexpr int MAX_ROWS = kMaxGuesses;
    static constexpr int COLUMNS = kWordLength;
    using Row = std::array<Tile*, COLUMNS>;

    engine::Prefab tileTemplate;                  // set in the scene; makes one tile carrying a Tile
    engine::Ref<engine::GameObject> tilesParent;  // set in the scene; its layout places the tiles

    // The row's tiles in column order; none outside 0..5. A destroyed tile reads as null.
    std::optional<Row> GetRow(int rowIndex);
    Tile* GetTile(int row, int col);
    // Highlights (row, col) and un-highlights every other tile; column 5 highlights none.
    void UpdateActiveTile(int row, int col);
    void ResetAllTiles();
    void ApplyHintsToRow(int rowIndex);

protected:
    void Start() override;

private:
    // The board is made before the first frame, or sooner when a round starts in the very
    // frame the page first shows.
    void EnsureGrid();
    void CreateGrid();

    bool created = false;
    std::array<std::array<engine::Ref<Tile>, COLUMNS>, MAX_ROWS> gridRows{};
};

}  // namespace game

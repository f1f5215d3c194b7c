// Lays the game page out for the screen's shape. On a tall page the board fits into the height
// left between its top bar and the button row above the keyboard, whatever the notch: the board
// (and the row marks and the message that sit on it) shrink to fit; with room to spare it stays
// under the top bar. On a page wider than tall the keyboard, with the top bar and the page's
// buttons over it, makes a column of the portrait width beside the board, both drawn at the
// portrait's size per dp, so keys stay as wide and tall as on a phone held upright.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RectPlacement.h"

namespace game {

class GamePageLayout : public engine::LayoutGroup {
public:
    engine::Ref<engine::RectTransform> board;
    engine::Ref<engine::RectTransform> scoreRows;
    engine::Ref<engine::RectTransform> message;
    // The column's own parts; the page's buttons (every button placed straight on the page)
    // join them wherever they were built.
    engine::Ref<engine::RectTransform> topBar;
    engine::Ref<engine::RectTransform> keyboard;
    engine::Vector2 boardSize;
    float top = 0;     // below the page's top edge: the top bar and a gap
    float bottom = 0;  // above the page's bottom edge: the keyboard, the button row and a gap

    // The keyboard column's width in its own units: the portrait page's.
    static constexpr float ColumnWidth = 1080;
    // The least height the column needs (top bar, gap, button row and keyboard) and the least
    // width of the whole side-by-side page (the column and a board at half size).
    static constexpr float ColumnMinHeight = 860;
    static constexpr float WideMinWidth = 1640;

    // The board's scale and its top edge below the page's top for a page `pageHeight` tall.
    struct Fit {
        float scale = 1;
        float fromTop = 0;
    };
    Fit FitFor(float pageHeight) const;

    // The side-by-side page: `unit` canvas units per column unit, the frame (the page in column
    // units), the column's left edge and the board's rectangle in it (x from the left, y from the
    // bottom), and the board's scale in column units.
    struct Wide {
        float unit = 1;
        engine::Vector2 frame;
        float columnLeft = 0;
        engine::Rect boardRect;
        float boardScale = 1;
    };
    // For a page of `page` canvas units on a canvas `canvasHeight` units tall.
    Wide WideFor(engine::Vector2 page, float canvasHeight) const;

    void ApplyLayout() override;

private:
    // Where a column part sat as built (on the tall page), to lay it in the column and back.
    struct Part : RectPlacement {
        engine::Ref<engine::RectTransform> rt;
    };
    void CollectParts();
    void PlaceTall(float pageHeight);
    void PlaceWide(engine::Vector2 page);
    std::vector<Part> parts;
    bool wide = false;
};

}  // namespace game

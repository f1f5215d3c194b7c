// Fits the board into the height the game page has left between its top bar and the button row
// above the keyboard, whatever the screen's shape and its notch: the board (and the row marks
// and the message that sit on it) shrink to fit; with room to spare it stays under the top bar.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class GamePageLayout : public engine::LayoutGroup {
public:
    engine::Ref<engine::RectTransform> board;
    engine::Ref<engine::RectTransform> scoreRows;
    engine::Ref<engine::RectTransform> message;
    engine::Vector2 boardSize;
    float top = 0;     // below the page's top edge: the top bar and a gap
    float bottom = 0;  // above the page's bottom edge: the keyboard, the button row and a gap

    // The board's scale and its top edge below the page's top for a page `pageHeight` tall.
    struct Fit {
        float scale = 1;
        float fromTop = 0;
    };
    Fit FitFor(float pageHeight) const;

    void ApplyLayout() override;
};

}  // namespace game

// Keeps a page whose parts are placed from its top, centre and bottom whole on a screen too
// short for them (a notch, a phone turned): below `minHeight` canvas units the page is laid out
// at that height and drawn scaled down to the height it has, centred, so parts close up evenly
// instead of sliding over one another. Taller pages fill their parent as built.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace game {

class PageFit : public engine::LayoutGroup {
public:
    float minHeight = 0;
    void ApplyLayout() override;
};

}  // namespace game

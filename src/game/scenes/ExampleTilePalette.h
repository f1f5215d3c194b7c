// Colours the example tiles of a help page with the letter palette the player has chosen, when the
// page is shown and whenever the choice changes, so the help never shows colours the board does not.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"
#include "game/round/LetterState.h"

namespace game {

class ExampleTilePalette : public engine::Behaviour {
public:
    struct Entry {
        engine::Ref<engine::Image> tile;
        LetterState state;
    };
    std::vector<Entry> tiles;

    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription paletteChanged;
};

}  // namespace game

#include "game/scenes/LetterPaletteApplier.h"

#include "engine/core/World.h"
#include "game/round/KeyboardKey.h"
#include "game/round/Tile.h"
#include "game/ui/HighContrast.h"
#include "game/ui/Theme.h"

namespace game {

void LetterPaletteApplier::OnEnable() {
    // Assigning drops the previous handle first, so the handler is never there twice.
    paletteChanged = HighContrast::OnChanged.Subscribe(this, &LetterPaletteApplier::Apply);
}

void LetterPaletteApplier::OnDisable() {
    paletteChanged.Reset();
}

void LetterPaletteApplier::Apply() {
    const LetterPalette palette = Theme::LetterColours();
    // Inactive ones too: a page off screen shows the new colours when it comes back.
    for (Tile* tile : engine::World::FindObjectsOfType<Tile>(true)) tile->ApplyPalette(palette);
    for (KeyboardKey* key : engine::World::FindObjectsOfType<KeyboardKey>(true)) key->ApplyPalette(palette);
}

}  // namespace game

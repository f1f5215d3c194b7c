/*
 * Repaints a list of tile images by letter state: enabling subscribes Apply to the contrast change
 * and then runs it once, which picks up a change made while disabled, and disabling ends the
 * subscription.
 */
#include "game/scenes/ExampleTilePalette.h"

#include "game/ui/HighContrast.h"
#include "game/ui/Theme.h"

namespace game {

void ExampleTilePalette::OnEnable() {
    paletteChanged = HighContrast::OnChanged.Subscribe(this, &ExampleTilePalette::Apply);
    Apply();
}

void ExampleTilePalette::OnDisable() {
    paletteChanged.Reset();
}

void ExampleTilePalette::Apply() {
    const LetterPalette palette = Theme::LetterColours();
    for (const Entry& e : tiles) {
        engine::Image* image = e.tile.Get();
        // A tile whose reference no longer resolves is skipped.
        if (!image) continue;
        switch (e.state) {
            case LetterState::Correct:
                image->SetColor(palette.correct);
                break;
            case LetterState::Present:
                image->SetColor(palette.present);
                break;
            case LetterState::Absent:
                image->SetColor(palette.absent);
                break;
            // Neutral tiles keep whatever colour they have.
            case LetterState::Neutral:
                break;
        }
    }
}

}  // namespace game

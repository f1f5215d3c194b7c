/*
 * Picks the letter palette in force and lists text and surface pairs for the legibility check.
 * Both draw on the constants in the header, so a changed colour reaches the pages and the check
 * together. The list itself is written by hand: a new style, or an old one put on a new surface,
 * is checked only once it has a row here.
 */
#include "game/ui/Theme.h"

#include "game/ui/HighContrast.h"

namespace game {

// Reads the stored choice at the time of the call; a caller that keeps the result must ask again
// after a switch.
LetterPalette Theme::LetterColours() {
    return HighContrast::IsOn() ? HighContrastLetters : UsualLetters;
}

std::vector<ContrastPair> Theme::ContrastPairs() {
    // Surfaces used by several rows. The gradient id differs by sprite: "sky" for the background,
    // "body" for the card, "face" for tiles and keys.
    const Surface plainTile{PlainTile.sprite, "face", PlainTile.tint};
    const Surface hintTile{PlainTile.sprite, "face", TileHint};
    const Surface sky{Background.sprite, "sky", Background.tint};
    const Surface card{Card.sprite, "body", Card.tint};
    // Rows with a null sprite are judged against the flat tint alone. Coloured tiles name
    // "tile_white" outright because PlainTile carries the brown sprite. Both letter palettes are
    // listed whatever the player chose, so the result does not depend on the preferences.
    return {
        {"title on background", Title.colour, sky},
        {"heading on background", Heading.colour, sky},
        {"body on background", Body.colour, sky},
        {"accent on background", Accent.colour, sky},
        {"counter on background", CounterValue.colour, sky},
        {"body on flat background", Body.colour, {nullptr, "", FlatBackground.tint}},
        {"accent on flat background", Accent.colour, {nullptr, "", FlatBackground.tint}},
        {"panel heading on card", PanelHeading.colour, card},
        {"panel body on card", PanelBody.colour, card},
        {"button label on primary", ButtonLabel.colour, {Primary.face.sprite, "face", Primary.face.tint}},
        {"typed letter on empty tile", TileLetter.colour, plainTile},
        {"typed letter on hinted tile", TileLetter.colour, hintTile},
        {"hint letter on hinted tile", TileHintLetter.colour, hintTile},
        {"letter on correct tile", LetterOnColour, {"tile_white", "face", TileCorrect}},
        {"letter on present tile", LetterOnColour, {"tile_white", "face", TilePresent}},
        {"letter on absent tile", LetterOnColour, {"tile_white", "face", TileAbsent}},
        {"letter on high-contrast correct tile",
         LetterOnColour,
         {"tile_white", "face", TileCorrectHighContrast}},
        {"letter on high-contrast present tile",
         LetterOnColour,
         {"tile_white", "face", TilePresentHighContrast}},
        {"key label on key", KeyLabel.colour, {Key.sprite, "face", KeyDefault}},
        {"key label on correct key", KeyLabel.colour, {Key.sprite, "face", TileCorrect}},
        {"key label on present key", KeyLabel.colour, {Key.sprite, "face", TilePresent}},
        {"key label on absent key", KeyLabel.colour, {Key.sprite, "face", TileAbsent}},
        {"enter label on grey key", KeyLabel.colour, {EnterKey.sprite, "face", EnterKey.tint}},
        {"enter label on red key", KeyLabel.colour, {"key_red", "face", EnterKey.tint}},
        {"enter label on blue key", KeyLabel.colour, {"key_blue", "face", EnterKey.tint}},
    };
}

}  // namespace game

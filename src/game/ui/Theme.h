// The game's look in one place: palette, measures on the 1080x1920 canvas, and the named text,
// panel and button styles that pages ask for ("heading", "card") instead of sizes and colours.
// ContrastPairs() lists every text colour over what it is drawn on, for the legibility check.
#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "game/ui/ButtonStyle.h"
#include "game/ui/ContrastPair.h"
#include "game/ui/LetterPalette.h"
#include "game/ui/PanelStyle.h"
#include "game/ui/TextStyle.h"

namespace game {

struct Theme {
    // Palette (matches the art in assets/art).
    static constexpr engine::Color Navy900 = engine::Color::Rgb255(0x11, 0x14, 0x3a);
    static constexpr engine::Color Navy800 = engine::Color::Rgb255(0x1a, 0x1d, 0x4e);
    static constexpr engine::Color Indigo700 = engine::Color::Rgb255(0x2d, 0x32, 0x80);
    static constexpr engine::Color Indigo500 = engine::Color::Rgb255(0x4a, 0x4f, 0xb8);
    static constexpr engine::Color Gold300 = engine::Color::Rgb255(0xff, 0xe2, 0x7a);
    static constexpr engine::Color Gold500 = engine::Color::Rgb255(0xff, 0xc9, 0x3c);
    static constexpr engine::Color Orange500 = engine::Color::Rgb255(0xff, 0x8c, 0x2b);
    static constexpr engine::Color Red500 = engine::Color::Rgb255(0xef, 0x4a, 0x4a);
    static constexpr engine::Color Green500 = engine::Color::Rgb255(0x5c, 0xc9, 0x4a);
    static constexpr engine::Color Blue500 = engine::Color::Rgb255(0x3d, 0x8e, 0xf0);
    static constexpr engine::Color Gray400 = engine::Color::Rgb255(0x9a, 0xa0, 0xb5);
    static constexpr engine::Color Brown500 = engine::Color::Rgb255(0x8b, 0x5a, 0x3c);
    static constexpr engine::Color Cream100 = engine::Color::Rgb255(0xff, 0xf6, 0xe6);
    static constexpr engine::Color Cream300 = engine::Color::Rgb255(0xf5, 0xdf, 0xb8);
    static constexpr engine::Color Ink = engine::Color::Rgb255(0x2b, 0x23, 0x50);

    // Tints of tiles and keys. The absent grey is mid-bright, so only black letters stay
    // legible on it; the plain tile is a shade darker than the art so light letters read.
    static constexpr engine::Color TileCorrect = engine::Color::Rgb255(0x5c, 0xc9, 0x4a);
    static constexpr engine::Color TilePresent = engine::Color::Rgb255(0xf5, 0xb8, 0x2e);
    static constexpr engine::Color TileAbsent = engine::Color::Rgb255(0x7d, 0x83, 0x98);
    static constexpr engine::Color TileDefault = engine::Color::Rgb255(0xe8, 0xe8, 0xe8);
    static constexpr engine::Color TileHint = engine::Color::Rgb255(0xff, 0xd9, 0x8a);
    static constexpr engine::Color KeyDefault = engine::Color::White();
    // The high-contrast pair: orange and blue stay apart for every common colour blindness.
    static constexpr engine::Color TileCorrectHighContrast = engine::Color::Rgb255(0xf5, 0x8a, 0x24);
    static constexpr engine::Color TilePresentHighContrast = engine::Color::Rgb255(0x5a, 0xa8, 0xf5);
    static constexpr LetterPalette UsualLetters{TileCorrect, TilePresent, TileAbsent};
    static constexpr LetterPalette HighContrastLetters{TileCorrectHighContrast, TilePresentHighContrast,
                                                       TileAbsent};

    // Text colours, by what they sit on.
    static constexpr engine::Color TextOnPanel = engine::Color::Rgb255(0x5a, 0x36, 0x21);
    static constexpr engine::Color TextOnDark = Cream100;
    static constexpr engine::Color TextOnKey = engine::Color::Black();
    static constexpr engine::Color LetterOnTile = Cream100;
    static constexpr engine::Color LetterOnColour = engine::Color::Black();
    static constexpr engine::Color Overlay = engine::Color::Rgb255(0x0b, 0x0d, 0x26, 0xb0);

    // Font sizes in canvas units.
    static constexpr float FontTitle = 72;
    static constexpr float FontHeading = 56;
    static constexpr float FontBody = 44;
    static constexpr float FontSmall = 34;
    static constexpr float FontTile = 96;
    static constexpr float FontKey = 52;

    // Spacing scale and common measures in canvas units.
    static constexpr float SpaceXS = 6;
    static constexpr float SpaceS = 14;
    static constexpr float SpaceM = 24;
    static constexpr float SpaceL = 40;
    static constexpr float SpaceXL = 60;
    static constexpr float Margin = 32;
    static constexpr float TopBarHeight = 150;

    // Text styles.
    static constexpr TextStyle Title{FontTitle, TextOnDark, true, engine::TextAnchor::MiddleCenter,
                                     true,      FontHeading};
    static constexpr TextStyle Heading{FontHeading, TextOnDark};
    static constexpr TextStyle Body{FontBody, TextOnDark};
    static constexpr TextStyle Accent{FontBody, Gold300};
    static constexpr TextStyle PanelHeading{FontHeading, TextOnPanel, true, engine::TextAnchor::MiddleCenter,
                                            true,        FontSmall};
    static constexpr TextStyle PanelBody{FontBody, TextOnPanel, false, engine::TextAnchor::MiddleCenter,
                                         true,     FontSmall};
    static constexpr TextStyle KeyLabel{FontKey, TextOnKey, true};
    static constexpr TextStyle TileLetter{FontTile, LetterOnTile, true};
    // Regular weight and a little smaller than a typed letter, so a hint never reads as typed;
    // opaque, since a faded hint was lost at phone size.
    static constexpr TextStyle TileHintLetter{FontTile * 0.8f, LetterOnTile};
    static constexpr TextStyle ButtonLabel{FontHeading, Ink, true};
    static constexpr TextStyle CounterValue{FontBody, TextOnDark, true, engine::TextAnchor::MiddleRight};

    // Panel styles.
    static constexpr PanelStyle Background{"bg_plain", engine::Color::White(), false, true};
    static constexpr PanelStyle FlatBackground{nullptr, Navy800, false, true};
    static constexpr PanelStyle Card{"panel"};
    static constexpr PanelStyle Backdrop{nullptr, Overlay, false, true};
    static constexpr PanelStyle Key{"key", KeyDefault, true, true};
    static constexpr PanelStyle EnterKey{"key_gray", KeyDefault, true, true};
    static constexpr PanelStyle PlainTile{"tile_brown", TileDefault};

    // Button styles.
    static constexpr ButtonStyle Primary{
        {"button_green", engine::Color::White(), true, true}, ButtonLabel, {480, 150}};

    // The letter palette the player has chosen (HighContrast), for tiles, keys and pictures of them.
    static LetterPalette LetterColours();

    // Every text colour over every surface it is drawn on.
    static std::vector<ContrastPair> ContrastPairs();
};

}  // namespace game

// The game's look in one place: palette, font sizes and common measures on the 1080x1920
// canvas. Scene builders take every colour and size from here so pages stay consistent.
#pragma once
#include "engine/core/Color.h"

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

    // Letter colours of tiles and keys.
    static constexpr engine::Color TileCorrect = engine::Color::Rgb255(0x5c, 0xc9, 0x4a);
    static constexpr engine::Color TilePresent = engine::Color::Rgb255(0xf5, 0xb8, 0x2e);
    static constexpr engine::Color TileAbsent = engine::Color::Rgb255(0x7d, 0x83, 0x98);
    static constexpr engine::Color TileDefault = engine::Color::White();
    static constexpr engine::Color TileHint = engine::Color::Rgb255(0xff, 0xd9, 0x8a);

    static constexpr engine::Color TextOnPanel = engine::Color::Rgb255(0x5a, 0x36, 0x21);
    static constexpr engine::Color TextOnDark = engine::Color::Rgb255(0xff, 0xf6, 0xe6);
    static constexpr engine::Color TextOnKey = engine::Color::Rgb255(0x2b, 0x23, 0x50);
    static constexpr engine::Color Overlay = engine::Color::Rgb255(0x0b, 0x0d, 0x26, 0xb0);

    // Font sizes in canvas units.
    static constexpr float FontTitle = 72;
    static constexpr float FontHeading = 56;
    static constexpr float FontBody = 44;
    static constexpr float FontSmall = 34;
    static constexpr float FontTile = 96;
    static constexpr float FontKey = 52;

    // Common measures in canvas units.
    static constexpr float TopBarHeight = 150;
    static constexpr float Margin = 32;
};

}  // namespace game

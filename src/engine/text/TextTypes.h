// Small value types shared by fonts, the glyph atlas and text layout. Header-only so that
// the UI model can name them without linking the text library.
#pragma once
#include <cstdint>

namespace engine {

enum class FontWeight { Regular, Bold };
enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A rectangle of whole pixels inside an atlas page.
struct AtlasRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const AtlasRect&) const = default;
};

// A rectangle in layout space: pixels from the text box's top-left corner, y down.
struct TextRect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool operator==(const TextRect&) const = default;
};

}  // namespace engine

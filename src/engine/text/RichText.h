// Splits text with <color=#rrggbb[aa]>..</color> and <b>..</b> tags into plain code points and the
// style of each one. Tags it does not understand, or that close nothing, stay in the text.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/text/TextTypes.h"

namespace engine {

struct StyledText {
    std::vector<char32_t> codepoints;
    std::vector<uint32_t> sourceOffsets;  // byte offset of each code point in the original UTF-8
    std::vector<Color> colors;
    std::vector<FontWeight> weights;
    size_t Size() const { return codepoints.size(); }
};

class RichText {
public:
    // With `parseTags` false every character is kept and styled with the defaults.
    static StyledText Parse(std::string_view utf8, bool parseTags, Color defaultColor,
                            FontWeight defaultWeight);
};

}  // namespace engine

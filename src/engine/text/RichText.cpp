/*
 * Decodes the text once, then walks the code points: a recognised tag changes the current style
 * and is skipped, and anything else is emitted with the style in force. The four output vectors
 * are filled together, so one index serves them all. ReadTag only recognises a tag; Parse decides
 * whether a closing one matches anything.
 */
#include "engine/text/RichText.h"

#include <string>

#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Longest tag we accept: "<color=#rrggbbaa>".
constexpr size_t kMaxTagLength = 17;

enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose };

// Reads the tag starting at cps[at] == '<'; sets `length` to its length in code points.
TagKind ReadTag(const std::vector<char32_t>& cps, size_t at, size_t& length, Color& color) {
    std::string tag;
    size_t i = at + 1;
    // The length limit keeps the cost of a '<' constant even when no '>' follows in a long text.
    for (; i < cps.size() && i - at < kMaxTagLength; ++i) {
        if (cps[i] == '>') break;
        if (cps[i] >= 0x80 || cps[i] == '<') return TagKind::None;
        tag += static_cast<char>(cps[i]);
    }
    if (i >= cps.size() || cps[i] != '>') return TagKind::None;
    length = i - at + 1;
    if (tag == "b") return TagKind::BoldOpen;
    if (tag == "/b") return TagKind::BoldClose;
    if (tag == "/color") return TagKind::ColorClose;
    constexpr std::string_view prefix = "color=#";
    if (tag.size() == prefix.size() + 6 || tag.size() == prefix.size() + 8) {
        if (tag.compare(0, prefix.size(), prefix) == 0) {
            // Stepping back by one keeps the '#', so FromHex receives "#rrggbb" or "#rrggbbaa".
            if (auto c = Color::FromHex(std::string_view(tag).substr(prefix.size() - 1))) {
                color = *c;
                return TagKind::ColorOpen;
            }
        }
    }
    return TagKind::None;
}
}  // namespace

StyledText RichText::Parse(std::string_view utf8, bool parseTags, Color defaultColor,
                           FontWeight defaultWeight) {
    StyledText out;
    std::vector<uint32_t> offsets;
    std::vector<char32_t> cps = Utf8::Decode(utf8, &offsets);
    out.codepoints.reserve(cps.size());
    out.sourceOffsets.reserve(cps.size());
    out.colors.reserve(cps.size());
    out.weights.reserve(cps.size());

    // Colours nest: red, then green inside it, returns to red when green closes. Bold has nothing
    // to restore, so a depth is enough.
    std::vector<Color> colorStack;
    int boldDepth = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (parseTags && cps[i] == '<') {
            size_t length = 0;
            Color color;
            TagKind kind = ReadTag(cps, i, length, color);
            bool consumed = true;
            switch (kind) {
                case TagKind::ColorOpen:
                    colorStack.push_back(color);
                    break;
                case TagKind::ColorClose:
                    if (colorStack.empty())
                        consumed = false;
                    else
                        colorStack.pop_back();
                    break;
                case TagKind::BoldOpen:
                    ++boldDepth;
                    break;
                case TagKind::BoldClose:
                    if (boldDepth == 0)
                        consumed = false;
                    else
                        --boldDepth;
                    break;
                case TagKind::None:
                    consumed = false;
                    break;
            }
            if (consumed) {
                // The loop's own ++i supplies the last step: a bold tag of length 3 at 5 moves i
                // to 7, and the next pass reads 8.
                i += length - 1;
                continue;
            }
        }
        // For a rejected tag this emits just the '<'; the rest is read again as ordinary text,
        // where a real tag may begin.
        out.codepoints.push_back(cps[i]);
        out.sourceOffsets.push_back(offsets[i]);
        out.colors.push_back(colorStack.empty() ? defaultColor : colorStack.back());
        out.weights.push_back(boldDepth > 0 ? FontWeight::Bold : defaultWeight);
    }
    return out;
}

}  // namespace engine

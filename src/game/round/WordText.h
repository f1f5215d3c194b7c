// Text helpers for words: UTF-8 <-> UTF-16 (word lengths and letter positions are counted in
// UTF-16 units) and the Unicode rules used to clean and compare words.
#pragma once
#include <string>
#include <string_view>

namespace game {

class WordText {
public:
    // Malformed UTF-8 becomes U+FFFD, with a logged warning.
    static std::u16string FromUtf8(std::string_view text);
    // Unpaired surrogates become U+FFFD, with a logged warning.
    static std::string ToUtf8(std::u16string_view text);

    // Strips leading and trailing code points with the Unicode White_Space property (spaces,
    // NBSP, U+3000, line ends...). ZWNJ U+200C is not white space and stays.
    static std::u16string TrimUnicode(std::u16string_view text);
    // Locale-independent simple case mapping, one code point at a time, so the length never
    // changes; letters without case (all Persian letters) are left as they are.
    static std::u16string ToLowerInvariant(std::u16string_view text);
    // Lower-cases a single unit; a lone surrogate is returned unchanged.
    static char16_t ToLower(char16_t unit);
    // True for a Unicode letter (general category L*).
    static bool IsLetter(char16_t unit);
};

}  // namespace game

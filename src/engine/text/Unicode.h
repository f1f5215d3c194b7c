// The few Unicode properties the game needs, without ICU (too heavy for the browser build):
// white space, "is a letter" and simple lower-casing. Conversions live in Utf8.
#pragma once

namespace engine {

class Unicode {
public:
    // The 25 code points with the White_Space property (tabs, line ends, spaces, NBSP,
    // U+3000...). ZWNJ U+200C is not one of them.
    static bool IsWhiteSpace(char32_t cp);
    // General category L (Lu, Ll, Lt, Lm, Lo), from HarfBuzz's Unicode data.
    static bool IsLetter(char32_t cp);
    // Unicode's simple lower-case mapping (one code point to one code point).
    static char32_t ToLower(char32_t cp);
};

}  // namespace engine

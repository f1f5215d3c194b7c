// Outside text on its way to the log: escaped to one readable line and cut short.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using engine::Log;
using namespace std::string_literals;

namespace {

// Both strings are std::string rather than char pointers, so a case may hold a NUL byte in the
// middle; the "s" suffix on such a literal keeps the bytes after it.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string logged;
};

TEST(LogEscape, ControlCharactersAndBrokenUtf8BecomeEscapes) {
    const EscapeCase cases[] = {
        {"plain", "1.9.6", "1.9.6"},
        {"Persian and a ZWNJ", "می\u200cخواهم", "می\u200cخواهم"},
        {"four-byte character", "\U0001F600", "\U0001F600"},
        {"new line", "1.0\nerror: forged", "1.0\\nerror: forged"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"NUL", "a\0b"s, "a\\x00b"},
        {"escape sequence", "\x1b[31mred", "\\x1B[31mred"},
        {"DEL", "a\x7f", "a\\x7F"},
        {"backslash and quote", R"(a\n"b)", R"(a\\n\"b)"},
        {"stray continuation byte", "a\x80z", "a\\x80z"},
        {"invalid lead byte", "\xff\xfe", "\\xFF\\xFE"},
        {"cut-off sequence at the end", "ab\xd8", "ab\\xD8"},
        {"cut-off sequence before ASCII", "\xe2\x80z", "\\xE2\\x80z"},
        {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"overlong three bytes", "\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"C1 next line", "a\u0085b", "a\\u{0085}b"},
        {"line separator", "a\u2028b", "a\\u{2028}b"},
        {"right-to-left override", "\u202e1.0", "\\u{202E}1.0"},
        {"isolate", "\u2066x\u2069", "\\u{2066}x\\u{2069}"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Log::Escape(c.text), c.logged);
    }
}

struct CutCase {
    const char* name;
    std::string text;
    // Limits the escaped text, not the input; the marker comes on top of it.
    size_t maxBytes;
    std::string logged;
};

TEST(LogEscape, LongTextIsCutAtAWholeCharacterOrEscapeWithAMarker) {
    // With 199 letters one byte of the 200 is left, so a unit of two bytes has to be dropped
    // whole.
    const std::string a199(199, 'a');
    // The marker counts input bytes left out, not escaped ones. Ten new lines at a limit of 8 give
    // four escapes of two bytes each, and the six unread new lines make "+6".
    const CutCase cases[] = {
        {"fits exactly", std::string(200, 'a'), 200, std::string(200, 'a')},
        {"one byte over", std::string(201, 'a'), 200, std::string(200, 'a') + "...[+1 bytes]"},
        {"far over", std::string(100000, 'a'), 200, std::string(200, 'a') + "...[+99800 bytes]"},
        {"a two-byte letter would straddle", a199 + "س", 200, a199 + "...[+2 bytes]"},
        {"an escape would straddle", a199 + "\nb", 200, a199 + "...[+2 bytes]"},
        {"escapes count at their escaped size", std::string(10, '\n'), 8, "\\n\\n\\n\\n...[+6 bytes]"},
        {"nothing fits", "abc", 0, "...[+3 bytes]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Log::Escape(c.text, c.maxBytes), c.logged);
    }
}

TEST(LogEscape, EveryByteValueComesOutAsPrintableAscii) {
    std::string every;
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    // Rising byte values never put a continuation byte right after a lead byte, so no multi-byte
    // character forms and the output must be pure ASCII. Doubling the string adds the step from
    // 0xFF to 0x00. At four characters a byte the 512 bytes need at most 2048, far below the
    // limit, so no marker appears.
    const std::string out = Log::Escape(every + every, 10000);
    EXPECT_EQ(out.find('\n'), std::string::npos);
    EXPECT_EQ(out.find('\r'), std::string::npos);
    for (unsigned char c : out) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(c);  // all bytes ASCII here
}

}  // namespace

// The Unicode rules the game relies on (white space, letters, simple lower-casing) and the
// UTF-8/UTF-16 conversions, checked against fixed tables taken from Unicode 15's data.
#include "engine/text/Unicode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::string Hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

struct PropertyCase {
    char32_t cp;
    bool space;
    bool letter;
    char32_t lower;  // 0: lowers to itself
};

TEST(UnicodeTest, PropertiesOfTheCodePointsTheGameMeets) {
    const PropertyCase cases[] = {
        // Persian letters, including the ones Arabic writes differently.
        {0x0627, false, true, 0},  // ا
        {0x0622, false, true, 0},  // آ
        {0x067E, false, true, 0},  // پ
        {0x0686, false, true, 0},  // چ
        {0x0698, false, true, 0},  // ژ
        {0x06A9, false, true, 0},  // ک
        {0x06AF, false, true, 0},  // گ
        {0x06CC, false, true, 0},  // ی
        {0x064A, false, true, 0},  // Arabic ي
        {0x0643, false, true, 0},  // Arabic ك
        {0x0640, false, true, 0},  // tatweel is a modifier letter (Lm)
        // Marks are Alphabetic but not letters: u_isalpha said no, so must we.
        {0x064B, false, false, 0},  // fathatan
        {0x0670, false, false, 0},  // superscript alef
        {0x200C, false, false, 0},  // ZWNJ: neither space nor letter
        {0x200D, false, false, 0},  // ZWJ
        {0x200B, false, false, 0},  // zero width space is not White_Space
        {0xFEFF, false, false, 0},  // byte order mark
        {0x180E, false, false, 0},  // Mongolian vowel separator left White_Space in 6.3
        // Digits.
        {0x0030, false, false, 0},
        {0x06F1, false, false, 0},  // ۱
        {0x0661, false, false, 0},  // Arabic-Indic ١
        // White space.
        {0x0009, true, false, 0},
        {0x000A, true, false, 0},
        {0x000D, true, false, 0},
        {0x0020, true, false, 0},
        {0x0085, true, false, 0},  // NEL
        {0x00A0, true, false, 0},  // NBSP
        {0x1680, true, false, 0},
        {0x2007, true, false, 0},  // figure space, though not a break
        {0x2028, true, false, 0},
        {0x202F, true, false, 0},  // narrow NBSP
        {0x205F, true, false, 0},
        {0x3000, true, false, 0},  // ideographic space
        // Latin and other cased scripts.
        {U'A', false, true, U'a'},
        {U'Z', false, true, U'z'},
        {U'a', false, true, 0},
        {0x00C0, false, true, 0x00E0},    // À
        {0x00D7, false, false, 0},        // × sits between the Latin-1 capitals
        {0x0100, false, true, 0x0101},    // alternating capital/small runs
        {0x0101, false, true, 0},         //
        {0x012E, false, true, 0x012F},    //
        {0x0130, false, true, U'i'},      // İ lowers to one unit
        {0x0131, false, true, 0},         // ı
        {0x01C5, false, true, 0x01C6},    // titlecase ǅ (Lt)
        {0x02B0, false, true, 0},         // ʰ (Lm)
        {0x03A3, false, true, 0x03C3},    // Σ
        {0x0414, false, true, 0x0434},    // Д
        {0x1E9E, false, true, 0x00DF},    // ẞ
        {0x2126, false, true, 0x03C9},    // Ω sign
        {0x212A, false, true, U'k'},      // Kelvin sign
        {0x10A0, false, true, 0x2D00},    // Georgian, the first cased block after Arabic
        {0x2160, false, false, 0x2170},   // Roman numeral: cased but a number (Nl)
        {0x24B6, false, false, 0x24D0},   // Ⓐ: cased but a symbol (So)
        {0x4E2D, false, true, 0},         // 中 (Lo)
        {0x10400, false, true, 0x10428},  // Deseret, beyond the BMP
        {0x1E900, false, true, 0x1E922},  // Adlam
        // Not characters.
        {0x0000, false, false, 0},
        {0xD800, false, false, 0},  // a surrogate code point
        {0xFFFD, false, false, 0},
        {0x10FFFF, false, false, 0},
        {0x110000, false, false, 0},  // past the code space
    };
    for (const PropertyCase& c : cases) {
        EXPECT_EQ(Unicode::IsWhiteSpace(c.cp), c.space) << Hex(c.cp);
        EXPECT_EQ(Unicode::IsLetter(c.cp), c.letter) << Hex(c.cp);
        EXPECT_EQ(Unicode::ToLower(c.cp), c.lower ? c.lower : c.cp) << Hex(c.cp);
    }
}

TEST(UnicodeTest, WhiteSpaceIsExactlyTheTwentyFiveCodePoints) {
    const std::vector<char32_t> expected = {
        0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
        0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
        0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
    };
    std::vector<char32_t> found;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (Unicode::IsWhiteSpace(cp)) found.push_back(cp);
    }
    EXPECT_EQ(found, expected);
}

TEST(UnicodeTest, LowerCasingKeepsPersianAndArabicAndTheUnitCount) {
    struct Block {
        char32_t first, last;
    };
    // Arabic, Arabic Supplement, Arabic Extended-A/B/C, Presentation Forms-A and -B.
    const Block arabic[] = {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x0870, 0x08FF},
                            {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10EC0, 0x10EFF}};
    for (const Block& b : arabic) {
        for (char32_t cp = b.first; cp <= b.last; ++cp) EXPECT_EQ(Unicode::ToLower(cp), cp) << Hex(cp);
    }
    int mapped = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const char32_t lower = Unicode::ToLower(cp);
        if (lower == cp) continue;
        ++mapped;
        // A word's letters are counted in UTF-16 units: lowering must never change them.
        ASSERT_EQ(lower >= 0x10000, cp >= 0x10000) << Hex(cp);
        ASSERT_EQ(Unicode::ToLower(lower), lower) << Hex(cp) << " lowers twice";
        ASSERT_TRUE(lower < 0xD800 || lower > 0xDFFF) << Hex(cp);
    }
    // Unicode 15 has 1433 simple lower-case mappings; far fewer means a lost table run.
    EXPECT_EQ(mapped, 1433);
}

struct DecodeCase {
    std::string bytes;
    std::u16string expected;
    size_t replaced;
};

TEST(Utf8Test, EachMaximalIllFormedSubsequenceBecomesOneReplacement) {
    const DecodeCase cases[] = {
        {"\xE2\x82", u"\uFFFD", 1},    // truncated three-byte letter
        {"\xE2\x82x", u"\uFFFDx", 1},  //
        {"\xF0\x9F\x98"
         "a",
         u"\uFFFDa", 1},                                       // truncated four-byte emoji
        {"\xD8\xB3\xD8", u"س\uFFFD", 1},                       // a Persian letter cut in half
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", 3},            // overlong: E0 needs A0..BF next
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", 3},            // surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 4},  // past U+10FFFF
        {"\xF5\x80", u"\uFFFD\uFFFD", 2},
        {"\x80\xBF", u"\uFFFD\uFFFD", 2},  // lone continuation bytes
        {"\xC1\xBF", u"\uFFFD\uFFFD", 2},
        {"\xEF\xBF\xBD", u"\uFFFD", 0},  // a real U+FFFD is not a replacement
        {"\xED\x9F\xBF", u"\uD7FF", 0},
        {"\xEE\x80\x80", u"\uE000", 0},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF", 0},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), 0},
    };
    for (const DecodeCase& c : cases) {
        size_t replaced = 99;
        EXPECT_EQ(Utf8::ToUtf16(c.bytes, &replaced), c.expected) << Utf8::FromUtf16(c.expected);
        EXPECT_EQ(replaced, c.replaced) << Utf8::FromUtf16(c.expected);
        // The text layer decodes with the same rule, so drawn and compared text agree.
        const std::vector<char32_t> cps = Utf8::Decode(c.bytes);
        EXPECT_EQ(Utf8::Encode(std::u32string(cps.begin(), cps.end())), Utf8::FromUtf16(c.expected));
    }
}

TEST(Utf8Test, UnpairedSurrogatesBecomeReplacements) {
    struct Case {
        std::u16string units;
        std::string expected;
        size_t replaced;
    };
    const Case cases[] = {
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80", 0},
        {{u'a', 0xD83D}, "a\xEF\xBF\xBD", 1},  // lead at the end
        {{0xDE00, u'a'},
         "\xEF\xBF\xBD"
         "a",
         1},                                                // trail alone
        {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD", 2},  // a pair the wrong way round
        {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80", 1},
        {{0xFFFD}, "\xEF\xBF\xBD", 0},
    };
    for (const Case& c : cases) {
        size_t replaced = 99;
        EXPECT_EQ(Utf8::FromUtf16(c.units, &replaced), c.expected);
        EXPECT_EQ(replaced, c.replaced);
    }
}

TEST(Utf8Test, EveryCodePointRoundTripsThroughUtf16) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string bytes;
        Utf8::Append(bytes, cp);
        size_t bad = 0;
        const std::u16string units = Utf8::ToUtf16(bytes, &bad);
        ASSERT_EQ(bad, 0u) << Hex(cp);
        ASSERT_EQ(units.size(), cp >= 0x10000 ? 2u : 1u) << Hex(cp);
        ASSERT_EQ(Utf8::FromUtf16(units, &bad), bytes) << Hex(cp);
        ASSERT_EQ(bad, 0u) << Hex(cp);
    }
}

}  // namespace
}  // namespace engine

#include "game/round/WordText.h"

#include "engine/core/Log.h"
#include "engine/text/Unicode.h"
#include "engine/text/Utf8.h"

namespace game {
namespace {
bool IsLead(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsTrail(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The code point at `i` (a lone surrogate stands for itself), moving `i` past it.
char32_t NextCodePoint(std::u16string_view s, size_t& i) {
    const char16_t u = s[i++];
    if (IsLead(u) && i < s.size() && IsTrail(s[i])) {
        return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i++] - 0xDC00);
    }
    return u;
}

// The code point ending at `end` (a lone surrogate stands for itself), moving `end` before it.
char32_t PreviousCodePoint(std::u16string_view s, size_t begin, size_t& end) {
    const char16_t u = s[--end];
    if (IsTrail(u) && end > begin && IsLead(s[end - 1])) {
        const char16_t lead = s[--end];
        return 0x10000 + ((static_cast<char32_t>(lead) - 0xD800) << 10) + (u - 0xDC00);
    }
    return u;
}
}  // namespace

std::u16string WordText::FromUtf8(std::string_view text) {
    size_t replaced = 0;
    std::u16string out = engine::Utf8::ToUtf16(text, &replaced);
    if (replaced > 0) engine::Log::Warning("WordText: malformed UTF-8 replaced by U+FFFD");
    return out;
}

std::string WordText::ToUtf8(std::u16string_view text) {
    size_t replaced = 0;
    std::string out = engine::Utf8::FromUtf16(text, &replaced);
    if (replaced > 0) engine::Log::Warning("WordText: unpaired surrogate replaced by U+FFFD");
    return out;
}

std::u16string WordText::TrimUnicode(std::u16string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        if (!engine::Unicode::IsWhiteSpace(NextCodePoint(text, next))) break;
        begin = next;
    }
    size_t end = text.size();
    while (end > begin) {
        size_t prev = end;
        if (!engine::Unicode::IsWhiteSpace(PreviousCodePoint(text, begin, prev))) break;
        end = prev;
    }
    return std::u16string(text.substr(begin, end - begin));
}

std::u16string WordText::ToLowerInvariant(std::u16string_view text) {
    // Simple case mapping: the Persian and Arabic letters have no case and stay as they are;
    // Latin and the other cased scripts are lowered so a word list or a typed word in capitals
    // still compares equal (and the test lists rely on it).
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        const char32_t c = NextCodePoint(text, i);
        char32_t lower = engine::Unicode::ToLower(c);
        // Simple mappings keep BMP letters in the BMP and supplementary ones outside it; guard
        // anyway so the length can never change.
        if ((lower >= 0x10000) != (i - start == 2)) lower = c;
        if (lower < 0x10000) {
            out.push_back(static_cast<char16_t>(lower));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((lower - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((lower - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

char16_t WordText::ToLower(char16_t unit) {
    if (IsLead(unit) || IsTrail(unit)) return unit;
    const char32_t lower = engine::Unicode::ToLower(unit);
    return lower < 0x10000 ? static_cast<char16_t>(lower) : unit;
}

bool WordText::IsLetter(char16_t unit) {
    return engine::Unicode::IsLetter(unit);
}

}  // namespace game

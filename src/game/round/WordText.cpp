#include "game/round/WordText.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <climits>

#include "engine/core/Log.h"

namespace game {
namespace {
constexpr UChar32 kReplacement = 0xFFFD;
}

std::u16string WordText::FromUtf8(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > static_cast<size_t>(INT32_MAX / 2)) {
        engine::Log::Warning("WordText: text too long to convert");
        return {};
    }
    const auto length = static_cast<int32_t>(text.size());
    // A UTF-8 sequence never needs more UTF-16 units than it has bytes.
    std::u16string out(text.size(), u'\0');
    int32_t written = 0;
    int32_t substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), length, &written, text.data(), length,
                         kReplacement, &substitutions, &status);
    if (U_FAILURE(status)) {
        engine::Log::Warning(std::string("WordText: cannot decode UTF-8: ") + u_errorName(status));
        return {};
    }
    if (substitutions > 0) engine::Log::Warning("WordText: malformed UTF-8 replaced by U+FFFD");
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string WordText::ToUtf8(std::u16string_view text) {
    if (text.empty()) return {};
    if (text.size() > static_cast<size_t>(INT32_MAX / 3)) {
        engine::Log::Warning("WordText: text too long to convert");
        return {};
    }
    const auto length = static_cast<int32_t>(text.size());
    // One UTF-16 unit gives at most three UTF-8 bytes (a pair gives four for two units).
    std::string out(text.size() * 3, '\0');
    int32_t written = 0;
    int32_t substitutions = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &written,
                       reinterpret_cast<const UChar*>(text.data()), length, kReplacement, &substitutions,
                       &status);
    if (U_FAILURE(status)) {
        engine::Log::Warning(std::string("WordText: cannot encode UTF-8: ") + u_errorName(status));
        return {};
    }
    if (substitutions > 0) engine::Log::Warning("WordText: unpaired surrogate replaced by U+FFFD");
    out.resize(static_cast<size_t>(written));
    return out;
}

std::u16string WordText::TrimUnicode(std::u16string_view text) {
    const char16_t* s = text.data();
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U16_NEXT(s, next, length, c);
        if (!u_isUWhiteSpace(c)) break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t prev = end;
        UChar32 c;
        U16_PREV(s, begin, prev, c);
        if (!u_isUWhiteSpace(c)) break;
        end = prev;
    }
    return std::u16string(text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

std::u16string WordText::ToLowerInvariant(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const char16_t* s = text.data();
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U16_NEXT(s, i, length, c);
        UChar32 lower = u_tolower(c);
        // Simple case mapping keeps supplementary letters supplementary; guard anyway so the
        // length can never change.
        if (U16_LENGTH(lower) != U16_LENGTH(c)) lower = c;
        if (U_IS_BMP(lower)) {
            out.push_back(static_cast<char16_t>(lower));
        } else {
            out.push_back(static_cast<char16_t>(U16_LEAD(lower)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(lower)));
        }
    }
    return out;
}

char16_t WordText::ToLower(char16_t unit) {
    if (U16_IS_SURROGATE(unit)) return unit;
    const UChar32 lower = u_tolower(unit);
    return U_IS_BMP(lower) ? static_cast<char16_t>(lower) : unit;
}

bool WordText::IsLetter(char16_t unit) {
    return u_isalpha(unit) != 0;
}

}  // namespace game

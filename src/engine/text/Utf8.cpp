/*
 * Converts text between UTF-8 bytes, code points and UTF-16 units. Next holds the validation rules
 * for UTF-8: Decode loops over it, and ToUtf16 falls back to it for whatever its two inline paths
 * don't accept. In the other direction Append writes one code point as bytes, and Encode and
 * FromUtf16 are loops around it. Nothing is kept between calls; the read position belongs to the
 * caller.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsLead(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsTrail(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
}  // namespace

// `pos` must be below text.size(), since the first byte is read without a check. At least one byte
// is consumed on every call, so loops over it end. `*bad` is never cleared here; the caller sets
// it to false first.
char32_t Utf8::Next(std::string_view text, size_t& pos, bool* bad) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const unsigned char c = s[pos];
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // Well-formed sequences as Unicode lists them (Table 3-7): the second byte's range is
    // narrowed after E0, ED, F0 and F4 so overlong forms, surrogates and values past U+10FFFF
    // fail at that byte.
    size_t need = 0;
    // `need` stays 0 for bytes that can't start a sequence: stray continuation bytes, C0, C1 and
    // F5 to FF.
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2, cp = c & 0x0F;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3, cp = c & 0x07;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    }
    // `k` counts the bytes taken, lead included. E2 82 AC starts with cp = 2, becomes 0x82, then
    // 0x20AC.
    size_t k = 1;
    if (need > 0) {
        for (; k <= need && pos + k < n; ++k) {
            const unsigned char b = s[pos + k];
            if (b < lo || b > hi) break;
            cp = (cp << 6) | (b & 0x3F);
            // Only the second byte has a narrowed range; later ones take any continuation byte.
            lo = 0x80, hi = 0xBF;
        }
    }
    // E2 82 at the end of the text stops with k = 2 and gives one U+FFFD. E0 80 fails at k = 1, so
    // the 80 is read again and gives a second one.
    if (need == 0 || k <= need) {
        // The lead and the continuation bytes that fit it so far make one maximal subpart.
        pos += k;
        if (bad) *bad = true;
        return kReplacement;
    }
    pos += need + 1;
    return cp;
}

std::vector<char32_t> Utf8::Decode(std::string_view text, std::vector<uint32_t>* offsets) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    if (offsets) {
        offsets->clear();
        offsets->reserve(text.size());
    }
    size_t i = 0;
    while (i < text.size()) {
        if (offsets) offsets->push_back(static_cast<uint32_t>(i));
        out.push_back(Next(text, i));
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no UTF-8 form; replacing them keeps the appended
    // bytes well formed. U+06CC, for instance, is written as DB 8C.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(const std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t cp : text) Append(out, cp);
    return out;
}

std::u16string Utf8::ToUtf16(std::string_view text, size_t* replaced) {
    // Never more units than bytes; written in place, with the one- and two-byte forms (ASCII,
    // every Persian letter) decoded inline since whole word lists pass through here.
    std::u16string out(text.size(), u'\0');
    char16_t* w = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t bad = 0;
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            *w++ = c;
            ++i;
            continue;
        }
        // A cut-off or invalid pair fails this test and goes to Next, which decides how many bytes
        // to skip.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            *w++ = static_cast<char16_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
            continue;
        }
        bool wasBad = false;
        char32_t cp = Next(text, i, &wasBad);
        // Counted from the flag, not from the result, because a real U+FFFD in the input decodes
        // to the same value.
        if (wasBad) ++bad;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, giving D83D and DE00: two units from four bytes, so the
            // buffer still suffices.
            cp -= 0x10000;
            *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *w++ = static_cast<char16_t>(cp);
        }
    }
    out.resize(static_cast<size_t>(w - out.data()));
    if (replaced) *replaced = bad;
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view text, size_t* replaced) {
    std::string out;
    out.reserve(text.size() * 2);
    size_t bad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        char32_t cp = u;
        // D83D DE00 joins to 0x1F600 and uses both units. A lead without a trail uses only itself,
        // so the unit after it is still converted normally.
        if (IsLead(u) && i + 1 < text.size() && IsTrail(text[i + 1])) {
            cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsLead(u) || IsTrail(u)) {
            cp = kReplacement;
            ++bad;
        }
        Append(out, cp);
    }
    if (replaced) *replaced = bad;
    return out;
}

}  // namespace engine

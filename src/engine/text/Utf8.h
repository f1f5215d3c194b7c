// UTF-8 decoding and encoding for the text layer; bad bytes become U+FFFD instead of failing.
// Each maximal ill-formed subsequence gives one U+FFFD, as ICU's WithSub conversions did, so
// words read from files or typed keep the lengths they had.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    // The code point starting at byte `pos`, moving `pos` past it; U+FFFD for an ill-formed
    // subsequence, with `*bad` set when given.
    static char32_t Next(std::string_view text, size_t& pos, bool* bad = nullptr);
    // Code points of `text`; when `offsets` is given it receives each code point's byte offset.
    static std::vector<char32_t> Decode(std::string_view text, std::vector<uint32_t>* offsets = nullptr);
    static void Append(std::string& out, char32_t cp);
    static std::string Encode(const std::u32string_view text);
    // UTF-16 units of `text` (typed characters are queued as UTF-16), surrogate pairs above
    // U+FFFF; `replaced` receives how many U+FFFD stand for bad bytes.
    static std::u16string ToUtf16(std::string_view text, size_t* replaced = nullptr);
    // UTF-8 of UTF-16 `text`; each unpaired surrogate becomes U+FFFD, counted in `replaced`.
    static std::string FromUtf16(std::u16string_view text, size_t* replaced = nullptr);
};

}  // namespace engine

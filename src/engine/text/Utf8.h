// UTF-8 decoding and encoding for the text layer; bad bytes become U+FFFD instead of failing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    // Code points of `text`; when `offsets` is given it receives each code point's byte offset.
    static std::vector<char32_t> Decode(std::string_view text, std::vector<uint32_t>* offsets = nullptr);
    static void Append(std::string& out, char32_t cp);
    static std::string Encode(const std::u32string_view text);
    // UTF-16 units of `text` (typed characters are queued as UTF-16), surrogate pairs above U+FFFF.
    static std::u16string ToUtf16(std::string_view text);
};

}  // namespace engine

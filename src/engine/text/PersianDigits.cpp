#include "engine/text/PersianDigits.h"

namespace engine {

std::string PersianDigits::Convert(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    for (char c : utf8) {
        if (c >= '0' && c <= '9') {
            // U+06F0 + d is 0xDB 0xB0+d in UTF-8; ASCII bytes never occur inside a multi-byte sequence.
            out += static_cast<char>(0xDB);
            out += static_cast<char>(0xB0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine

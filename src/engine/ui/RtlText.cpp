#include "engine/ui/RtlText.h"

namespace engine {

std::string RtlText::ToPersianDigits(const std::string& s) {
    std::string out;
    out.reserve(s.size() * 2);
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            // U+06F0 + d is 0xDB 0xB0+d in UTF-8.
            out += static_cast<char>(0xDB);
            out += static_cast<char>(0xB0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string RtlText::DisplayText() const { return preserveNumbers ? text : ToPersianDigits(text); }

}  // namespace engine

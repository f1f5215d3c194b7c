#include "engine/ui/RtlText.h"

namespace engine {

std::string RtlText::ToPersianDigits(const std::string& s) {
    std::string out;
    out.reserve(s.size() * 2);
    bool afterDigit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            // U+06F0 + d is 0xDB 0xB0+d in UTF-8.
            out += static_cast<char>(0xDB);
            out += static_cast<char>(0xB0 + (c - '0'));
            afterDigit = true;
            continue;
        }
        if (c == '%' && afterDigit) {
            // Persian digits take the Arabic percent sign, U+066A.
            out += "\xD9\xAA";
        } else {
            out += c;
        }
        afterDigit = false;
    }
    return out;
}

std::string RtlText::DisplayText() const {
    if (preserveNumbers) return text;
    if (!richText || text.find('<') == std::string::npos) return ToPersianDigits(text);
    // Digits inside tags (<color=#ff0000>) belong to the tag and must stay ASCII.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        size_t close = open == std::string::npos ? std::string::npos : text.find('>', open);
        if (close == std::string::npos) {
            out += ToPersianDigits(text.substr(i));
            break;
        }
        std::string tag = text.substr(open, close + 1 - open);
        // Other bracketed text counts as plain text: "<5>" gets a Persian 5.
        bool known = tag.starts_with("<color=") || tag == "</color>" || tag == "<b>" || tag == "</b>";
        out += ToPersianDigits(text.substr(i, open - i));
        out += known ? tag : ToPersianDigits(tag);
        i = close + 1;
    }
    return out;
}

}  // namespace engine

// Turns ASCII digits into Persian ones (U+06F0..U+06F9) for labels shown to the player.
#pragma once
#include <string>

namespace engine {

class PersianDigits {
public:
    // Every '0'..'9' becomes its Persian digit; all other text, including invalid UTF-8, is kept as is.
    static std::string Convert(const std::string& utf8);
};

}  // namespace engine

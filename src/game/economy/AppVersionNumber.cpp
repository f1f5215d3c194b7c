/*
 * Parses dotted version strings, orders them and turns the order into an update decision. Classify
 * reads the first two parts without checking the count, so both versions must have at least two,
 * which Parse guarantees.
 */
#include "game/economy/AppVersionNumber.h"

#include <climits>
#include <cstdint>

namespace game {

std::optional<AppVersionNumber> AppVersionNumber::Parse(std::string_view text) {
    AppVersionNumber v;
    size_t start = 0;
    while (true) {
        size_t end = text.find('.', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        // Catches empty text and leading, doubled or trailing dots: "1." leaves an empty piece
        // after its dot.
        if (piece.empty()) return std::nullopt;
        int64_t value = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            // Tested after each digit, so the 64-bit value cannot overflow however long the piece
            // is.
            if (value > INT_MAX) return std::nullopt;
        }
        v.parts.push_back(static_cast<int>(value));
        if (v.parts.size() > 4) return std::nullopt;
        if (end == text.size()) break;
        start = end + 1;
    }
    if (v.parts.size() < 2) return std::nullopt;
    return v;
}

int AppVersionNumber::Compare(const AppVersionNumber& a, const AppVersionNumber& b) {
    const size_t n = a.parts.size() > b.parts.size() ? a.parts.size() : b.parts.size();
    for (size_t i = 0; i < n; ++i) {
        const bool hasA = i < a.parts.size(), hasB = i < b.parts.size();
        if (hasA != hasB) return hasA ? 1 : -1;
        if (a.parts[i] != b.parts[i]) return a.parts[i] < b.parts[i] ? -1 : 1;
    }
    return 0;
}

UpdateNeed AppVersionNumber::Classify(const AppVersionNumber& running, const AppVersionNumber& latest) {
    if (Compare(latest, running) <= 0) return UpdateNeed::None;
    // The latest version is already known to be higher here: 1.3.0 over 1.2.9 is mandatory, 1.2.10
    // over 1.2.9 optional.
    const bool majorOrMinor = latest.parts[0] > running.parts[0] || latest.parts[1] > running.parts[1];
    return majorOrMinor ? UpdateNeed::Mandatory : UpdateNeed::Optional;
}

}  // namespace game

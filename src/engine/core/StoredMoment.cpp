/*
 * Converts moments to and from their two stored forms and measures the countdowns to later
 * moments. Reading text tries the fixed form, then the culture form, each parsed by a Cursor that
 * must reach the end of the input. Packed decimal text is checked and turned into a signed 64-bit
 * value, then goes through FromBinary, which sorts by mark bits, applies the offset and checks the
 * range. Overloads without an offset ask Clock for the current one; malformed input comes back as
 * nullopt.
 */
#include "engine/core/StoredMoment.h"

#include <cstdio>

#include "engine/core/Clock.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerSecond * 86400;
// 9999-12-31 23:59:59.9999999, the last moment a date can hold.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr uint64_t kLocalMark = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kUtcMark = 0x4000'0000'0000'0000ULL;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// 2^62, one above the largest masked value. It is far above kMaxTicks, so a wrapped negative
// moment, which lands less than a day below it, cannot be mistaken for a real date.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

bool InRange(int64_t ticks) {
    return ticks >= 0 && ticks <= kMaxTicks;
}

// Reads fixed or variable runs of digits left to right; nothing else slips through.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool End() const { return i == s.size(); }
    // On a mismatch the position stays put, so a caller can try another token at the same place.
    bool Eat(char c) {
        if (i >= s.size() || s[i] != c) return false;
        ++i;
        return true;
    }
    bool Eat(std::string_view word) {
        if (s.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    }
    // Between `least` and `most` digits.
    bool Digits(int least, int most, int& out) {
        // Takes digits greedily up to `most`; a further digit is left for the next Eat or End to
        // reject. With too few digits `out` is untouched, but those read stay consumed.
        int v = 0, n = 0;
        while (n < most && i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i++] - '0');
            ++n;
        }
        if (n < least) return false;
        out = v;
        return true;
    }
};

std::optional<DateTime> FromFixedForm(std::string_view text) {
    Cursor c{text};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!c.Digits(4, 4, y) || !c.Eat('-') || !c.Digits(2, 2, mo) || !c.Eat('-') || !c.Digits(2, 2, d) ||
        !c.Eat('T') || !c.Digits(2, 2, h) || !c.Eat(':') || !c.Digits(2, 2, mi) || !c.Eat(':') ||
        !c.Digits(2, 2, s) || !c.End())
        return std::nullopt;
    return DateTime::FromParts(y, mo, d, h, mi, s);
}

// The month-first general form of older saves: "M/D/YYYY h:mm:ss AM" or "MM/DD/YYYY HH:mm:ss".
std::optional<DateTime> FromCultureForm(std::string_view text) {
    Cursor c{text};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!c.Digits(1, 2, mo) || !c.Eat('/') || !c.Digits(1, 2, d) || !c.Eat('/') || !c.Digits(4, 4, y) ||
        !c.Eat(' ') || !c.Digits(1, 2, h) || !c.Eat(':') || !c.Digits(2, 2, mi) || !c.Eat(':') ||
        !c.Digits(2, 2, s))
        return std::nullopt;
    // Without this space the hour stands as a 24-hour value.
    if (c.Eat(' ')) {
        const bool pm = c.Eat("PM");
        if (!pm && !c.Eat("AM")) return std::nullopt;
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12, and 2 PM becomes 14.
        h = h % 12 + (pm ? 12 : 0);
    }
    if (!c.End()) return std::nullopt;
    return DateTime::FromParts(y, mo, d, h, mi, s);
}

}  // namespace

std::string StoredMoment::ToText(DateTime local) {
    return local.ToIso();
}

std::optional<DateTime> StoredMoment::FromText(std::string_view text) {
    if (auto t = FromFixedForm(text)) return t;
    return FromCultureForm(text);
}

int64_t StoredMoment::ToBinary(DateTime local, TimeSpan utcOffset) {
    int64_t utc = local.Ticks() - utcOffset.ticks;
    // Just after 0001-01-01 local in a zone east of UTC: the writers wrap it into the field.
    if (utc < 0) utc += kTicksCeiling;
    // Bit 63 makes the result negative, hence the minus sign in its decimal text.
    return static_cast<int64_t>((static_cast<uint64_t>(utc) & kTicksMask) | kLocalMark);
}

int64_t StoredMoment::ToBinary(DateTime local) {
    return ToBinary(local, Clock::UtcOffset());
}

std::optional<DateTime> StoredMoment::FromBinary(int64_t packed, TimeSpan utcOffset) {
    const auto bits = static_cast<uint64_t>(packed);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // At offset +1 h, local 0001-01-01 00:30 is stored as 2^62 minus 30 minutes; subtracting 2^62
    // gives -30 minutes, and the offset restores 00:30. The range check must therefore wait until
    // after the offset.
    if (bits & kLocalMark) {
        // Bit 62 beside the local mark only flags an ambiguous hour; the ticks are UTC either way.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        ticks += utcOffset.ticks;
    } else if (bits & kUtcMark) {
        if (!InRange(ticks)) return std::nullopt;
        ticks += utcOffset.ticks;
    }
    // Unmarked ticks arrive here unshifted, taken as local already.
    if (!InRange(ticks)) return std::nullopt;
    return DateTime::FromTicks(ticks);
}

std::optional<DateTime> StoredMoment::FromBinary(int64_t packed) {
    return FromBinary(packed, Clock::UtcOffset());
}

std::string StoredMoment::ToBinaryText(DateTime local) {
    return std::to_string(ToBinary(local));
}

std::optional<DateTime> StoredMoment::FromBinaryText(std::string_view text) {
    return FromBinaryText(text, Clock::UtcOffset());
}

std::optional<DateTime> StoredMoment::FromBinaryText(std::string_view text, TimeSpan utcOffset) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 19) return std::nullopt;
    uint64_t magnitude = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        magnitude = magnitude * 10 + static_cast<uint64_t>(ch - '0');  // 19 digits cannot overflow
    }
    // The negative side reaches one further, to 2^63. Negating in unsigned arithmetic keeps that
    // extreme free of signed overflow.
    const uint64_t limit = negative ? kLocalMark : kLocalMark - 1;
    if (magnitude > limit) return std::nullopt;
    const auto packed = static_cast<int64_t>(negative ? ~magnitude + 1 : magnitude);
    return FromBinary(packed, utcOffset);
}

TimeSpan StoredMoment::UntilNextMidnight(DateTime now) {
    return now.Date().AddDays(1) - now;
}

TimeSpan StoredMoment::UntilMidnightAfter(DateTime moment, DateTime now) {
    // For a moment on the 3rd at 20:00 and now on the 4th at 01:00, this gives -1 h, while
    // UntilDayAfter gives 19 h.
    return moment.Date().AddDays(1) - now;
}

TimeSpan StoredMoment::UntilDayAfter(DateTime moment, DateTime now) {
    return moment.AddDays(1) - now;
}

std::string StoredMoment::FormatCountdown(TimeSpan left) {
    if (left.ticks <= 0) return "00:00:00";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    return buf;
}

}  // namespace engine

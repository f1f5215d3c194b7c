/*
 * Converts between a tick count and calendar fields, and between both and ISO text. FromParts
 * checks the fields and counts days with DaysFromCivil; Civil is the inverse, behind Year, Month
 * and Day. ParseIso reads through a Reader, builds the moment with FromParts and shifts it to
 * local time when the text carries a zone.
 */
#include "engine/core/DateTime.h"

#include <cstdio>

#include "engine/core/Clock.h"

namespace engine {
namespace {
constexpr int64_t TicksPerDay = TimeSpan::TicksPerSecond * 86400;
int64_t FloorDiv(int64_t a, int64_t b) {
    // Division in C++ rounds toward zero, so a negative inexact quotient is lowered by one: -1 /
    // 10 gives -1, not 0. That puts the tick before midnight in the previous day.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}
// Reads fixed-width fields left to right; no signs, spaces or short fields slip through.
struct Reader {
    const std::string& s;
    size_t i = 0;
    bool End() const { return i == s.size(); }
    bool IsDigit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
    bool Eat(char c) {
        if (i >= s.size() || s[i] != c) return false;
        ++i;
        return true;
    }
    // Writes out only on success, but a failed read leaves i partway, so callers give up rather
    // than try another form.
    bool Digits(int n, int& out) {
        int v = 0;
        for (int k = 0; k < n; ++k, ++i) {
            if (!IsDigit()) return false;
            v = v * 10 + (s[i] - '0');
        }
        out = v;
        return true;
    }
};
// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    // The Gregorian calendar repeats every 400 years, or 146097 days; yoe is the year within that
    // era, 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months from March run in groups of five with 153 days, which the formula spreads out. 1
    // March gives 0, and 29 February gives 337 + 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 days separate 0001-01-01 from 1970-01-01; 719468 is 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468 + 719162;
}
}  // namespace

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

std::optional<DateTime> DateTime::FromParts(int y, int mo, int d, int h, int mi, int s) {
    // The month is checked before DaysInMonth uses it, and second 60 is refused, so a leap second
    // doesn't parse.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    int64_t days = DaysFromCivil(y, mo, d);
    return DateTime(days * TicksPerDay + (h * 3600LL + mi * 60LL + s) * TimeSpan::TicksPerSecond);
}

void DateTime::Civil(int& y, int& m, int& d) const {
    // Undoes DaysFromCivil, counting from 0000-03-01. Tick 0 gives z = 306, so yoe 0, doy 306 and
    // mp 10, which comes out as day 1, month 1 and, with the January carry, year 1.
    int64_t z = FloorDiv(ticks, TicksPerDay) - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365; otherwise the last days of a long era would
    // land in a later year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 is a Monday and Sunday is 0, hence the added one; FloorMod keeps earlier days within 0
    // to 6.
    return static_cast<int>(FloorMod(FloorDiv(ticks, TicksPerDay) + 1, 7));
}

std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
    return ParseIso(text, Clock::UtcOffset());
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text, TimeSpan localOffset) {
    Reader r{text};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!r.Digits(4, y) || !r.Eat('-') || !r.Digits(2, mo) || !r.Eat('-') || !r.Digits(2, d))
        return std::nullopt;
    // A bare date is local midnight; the offset isn't applied.
    if (r.End()) return FromParts(y, mo, d);
    if (!r.Eat('T') && !r.Eat(' ')) return std::nullopt;
    if (!r.Digits(2, h) || !r.Eat(':') || !r.Digits(2, mi)) return std::nullopt;
    int64_t fraction = 0;
    if (r.Eat(':')) {
        if (!r.Digits(2, s)) return std::nullopt;
        if (r.Eat('.') || r.Eat(',')) {
            if (!r.IsDigit()) return std::nullopt;
            // Each digit weighs a tenth of the one before: ".25" adds 2,000,000 + 500,000 ticks.
            // After seven digits scale is 0, so longer fractions are read but cut off.
            for (int64_t scale = TimeSpan::TicksPerSecond / 10; r.IsDigit(); scale /= 10, ++r.i)
                fraction += (text[r.i] - '0') * scale;  // digits past 100 ns add nothing
        }
    }
    auto t = FromParts(y, mo, d, h, mi, s);
    if (!t) return std::nullopt;
    *t = *t + TimeSpan{fraction};
    // Without a zone the text is already local time, so it returns unshifted.
    if (r.End()) return t;
    int64_t zoneMinutes = 0;
    if (!r.Eat('Z') && !r.Eat('z')) {
        const int sign = r.Eat('+') ? 1 : r.Eat('-') ? -1 : 0;
        int zh = 0, zm = 0;
        if (sign == 0 || !r.Digits(2, zh)) return std::nullopt;
        if (!r.End()) {
            r.Eat(':');
            if (!r.Digits(2, zm)) return std::nullopt;
        }
        if (zh > 18 || zm > 59) return std::nullopt;
        zoneMinutes = sign * (zh * 60 + zm);
    }
    if (!r.End()) return std::nullopt;
    // Taking the zone away gives UTC, then the local offset is added: 12:00+02:00 read at one hour
    // ahead of UTC is 10:00 UTC, so 11:00.
    const DateTime local = *t - TimeSpan{zoneMinutes * 60 * TimeSpan::TicksPerSecond} + localOffset;
    static const DateTime first = *FromParts(1, 1, 1);
    // The bound is the start of year 10000, which FromParts would refuse, so it's reached by
    // adding a second. Being exclusive, it lets fractions of the final second through.
    static const DateTime last = *FromParts(9999, 12, 31, 23, 59, 59) + TimeSpan::FromSeconds(1);
    if (local < first || local >= last) return std::nullopt;
    return local;
}

}  // namespace engine

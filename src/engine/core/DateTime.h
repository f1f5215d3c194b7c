// A local calendar date and time with 100 ns ticks since 0001-01-01, plus time spans.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct TimeSpan {
    int64_t ticks = 0;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
    static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60); }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400); }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600; }
    constexpr double TotalDays() const { return TotalSeconds() / 86400; }
    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    constexpr TimeSpan operator-() const { return {-ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const =
        default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads the defaulted form
    // Whole components of the span (negative spans give negative parts).
    int Days() const { return static_cast<int>(ticks / (TicksPerSecond * 86400)); }
    int Hours() const { return static_cast<int>(ticks / (TicksPerSecond * 3600) % 24); }
    int Minutes() const { return static_cast<int>(ticks / (TicksPerSecond * 60) % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
};

class DateTime {
public:
    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(int64_t t) { return DateTime(t); }
    // Invalid components give nullopt.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    // Floor division, so a moment before 0001-01-01 (a clock moved far back) still has a date.
    int Hour() const {
        return static_cast<int>(FloorMod(ticks, TicksPerDay) / (TimeSpan::TicksPerSecond * 3600));
    }
    int Minute() const {
        return static_cast<int>(FloorMod(ticks, TimeSpan::TicksPerSecond * 3600) /
                                (TimeSpan::TicksPerSecond * 60));
    }
    int Second() const {
        return static_cast<int>(FloorMod(ticks, TimeSpan::TicksPerSecond * 60) / TimeSpan::TicksPerSecond);
    }
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return DateTime(ticks - FloorMod(ticks, TicksPerDay)); }

    DateTime operator+(TimeSpan s) const { return DateTime(ticks + s.ticks); }
    DateTime operator-(TimeSpan s) const { return DateTime(ticks - s.ticks); }
    TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
    auto operator<=>(const DateTime&) const =
        default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads the defaulted form
    DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
    DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }
    DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }

    // "2026-12-23T06:00:00"
    std::string ToIso() const;
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" and "YYYY-MM-DDTHH:MM:SS" with an optional fraction
    // (a space may stand for T), then optionally "Z" or an offset "+HH:MM", "+HHMM" or "+HH";
    // nothing else may follow. With a zone the text names a moment, turned into local time by
    // `localOffset` (local minus UTC; Clock::UtcOffset() when not given).
    static std::optional<DateTime> ParseIso(const std::string& text);
    static std::optional<DateTime> ParseIso(const std::string& text, TimeSpan localOffset);

private:
    static constexpr int64_t TicksPerDay = TimeSpan::TicksPerSecond * 86400;
    static constexpr int64_t FloorMod(int64_t a, int64_t b) { return (a % b + b) % b; }
    constexpr explicit DateTime(int64_t t) : ticks(t) {}
    void Civil(int& y, int& m, int& d) const;
    int64_t ticks = 0;
};

}  // namespace engine

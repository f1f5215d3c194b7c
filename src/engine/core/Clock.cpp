#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {
struct ClockState {
    bool set = false;
    DateTime baseUtc;  // kept in UTC, so a change of zone moves the local time as on a device
    double baseGameTime = 0;
    double lastGameTime = 0;  // at the last reading, to notice game time starting over
    std::optional<TimeSpan> offset;
};
ClockState& C() {
    static ClockState c;
    return c;
}
DateTime FromUnix(int64_t seconds, int64_t subTicks) {
    static const DateTime epoch = *DateTime::FromParts(1970, 1, 1);
    return epoch + TimeSpan{seconds * TimeSpan::TicksPerSecond + subTicks};
}
TimeSpan SystemOffset() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is seconds east of UTC with daylight saving included, so the offset follows the
    // season.
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}
}  // namespace

DateTime Clock::Now() {
    return UtcNow() + UtcOffset();
}

DateTime Clock::UtcNow() {
    auto& c = C();
    if (c.set) {
        // Game time starts over when the world is reset; a set clock keeps what it had run and
        // goes on from there, never backwards.
        const double gameTime = Time::UnscaledTime();
        if (gameTime < c.lastGameTime) {
            c.baseUtc = c.baseUtc + TimeSpan::FromSeconds(c.lastGameTime - c.baseGameTime);
            c.baseGameTime = gameTime;
        }
        c.lastGameTime = gameTime;
        return c.baseUtc + TimeSpan::FromSeconds(gameTime - c.baseGameTime);
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return FromUnix(us / 1'000'000, (us % 1'000'000) * 10);
}

TimeSpan Clock::UtcOffset() {
    const auto& o = C().offset;
    return o ? *o : SystemOffset();
}

void Clock::SetUtcOffset(std::optional<TimeSpan> offset) {
    C().offset = offset;
}

void Clock::Set(DateTime localNow) {
    auto& c = C();
    c.set = true;
    c.baseUtc = localNow - UtcOffset();
    c.baseGameTime = c.lastGameTime = Time::UnscaledTime();
}

void Clock::Advance(TimeSpan by) {
    // Advancing from the system clock also leaves it, since Set pins the base.
    Set(Now() + by);
}

void Clock::UseSystem() {
    // A fixed offset stays in force; SetUtcOffset(nullopt) drops it.
    C().set = false;
}
bool Clock::IsSet() {
    return C().set;
}

}  // namespace engine

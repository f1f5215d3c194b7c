// The wall clock: set by tests and scripts, moved either way, and read in a set time zone.
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/core/Time.h"

using engine::Clock;
using engine::DateTime;
using engine::Time;
using engine::TimeSpan;

namespace {

// 210 minutes is three and a half hours ahead of UTC; the half hour also catches code that keeps
// whole hours only.
const TimeSpan kTehran = TimeSpan::FromMinutes(210);

// The parts left out are zero, so At(2026, 3, 21) is midnight, the form in which Today() is
// compared.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s).value();
}

// Clock and Time hold state for the whole process, so the set time, the zone and game time are
// cleared on both sides of each test.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Clock::UseSystem();
        Clock::SetUtcOffset(std::nullopt);
    }
    void TearDown() override {
        Clock::UseSystem();
        Clock::SetUtcOffset(std::nullopt);
        Time::Reset();
    }
    // Advances game time in steps of at most a quarter second: 1.5 becomes six steps. Quarters are
    // exact in binary, so the tests can compare moments for equality, and the 1e-9 bound keeps a
    // rounding remainder from adding one more step.
    static void Run(double seconds) {
        for (double left = seconds; left > 1e-9; left -= 0.25)
            Time::Advance(static_cast<float>(std::fmin(0.25, left)));
    }
    static double Seconds(TimeSpan s) { return s.TotalSeconds(); }
};

TEST_F(ClockTest, ASetClockRunsOnUnscaledGameTime) {
    Clock::Set(At(2026, 3, 1, 9, 30));
    Time::SetTimeScale(0);
    Run(2);
    EXPECT_EQ(Clock::Now(), At(2026, 3, 1, 9, 30, 2));
    EXPECT_TRUE(Clock::IsSet());
}

// A world reset starts game time over; the set clock keeps the seconds it had run.
TEST_F(ClockTest, GameTimeStartingOverNeverMovesASetClockBack) {
    // Game time is already at 5 s when the clock is set, so a clock that only subtracted its
    // starting point would jump back after the reset below.
    Run(5);
    Clock::Set(At(2027, 1, 10, 10));
    Run(1.5);
    EXPECT_EQ(Clock::Now(), At(2027, 1, 10, 10, 0, 1) + TimeSpan::FromSeconds(0.5));
    Time::Reset();
    EXPECT_EQ(Clock::Now(), At(2027, 1, 10, 10, 0, 1) + TimeSpan::FromSeconds(0.5));
    Run(1);
    EXPECT_EQ(Clock::Now(), At(2027, 1, 10, 10, 0, 2) + TimeSpan::FromSeconds(0.5));
}

TEST_F(ClockTest, ASetOffsetSeparatesLocalTimeFromUtc) {
    Clock::SetUtcOffset(kTehran);
    // Set takes local time in the zone in force, so the offset has to come first. Ten past
    // midnight on the 21st less 3:30 is 20:40 UTC on the 20th, and five hours behind that is
    // 15:40.
    Clock::Set(At(2026, 3, 21, 0, 10));
    EXPECT_EQ(Clock::UtcOffset(), kTehran);
    EXPECT_EQ(Clock::UtcNow(), At(2026, 3, 20, 20, 40));
    EXPECT_EQ(Clock::Today(), At(2026, 3, 21));
    // Another zone: the same moment, another local day.
    Clock::SetUtcOffset(-TimeSpan::FromHours(5));
    EXPECT_EQ(Clock::UtcNow(), At(2026, 3, 20, 20, 40));
    EXPECT_EQ(Clock::Now(), At(2026, 3, 20, 15, 40));
    EXPECT_EQ(Clock::Today(), At(2026, 3, 20));
}

TEST_F(ClockTest, ATextInUtcSetsTheMomentItNames) {
    Clock::SetUtcOffset(kTehran);
    auto t = DateTime::ParseIso("2026-03-01T09:30:00Z");
    ASSERT_TRUE(t.has_value());
    // Parsing turns the UTC text into local time, 9:30 plus 3:30, and Set turns it back. The two
    // cancel out only while the offset stays the same between them.
    EXPECT_EQ(*t, At(2026, 3, 1, 13, 0));
    Clock::Set(*t);
    EXPECT_EQ(Clock::UtcNow(), At(2026, 3, 1, 9, 30));
}

TEST_F(ClockTest, TheClockMovedBackReadsEarlierAndRunsOnFromThere) {
    Clock::Set(At(2026, 3, 1, 0, 0, 30));
    Run(10);
    EXPECT_EQ(Clock::Now(), At(2026, 3, 1, 0, 0, 40));
    Clock::Advance(-TimeSpan::FromMinutes(1));
    EXPECT_EQ(Clock::Now(), At(2026, 2, 28, 23, 59, 40));
    EXPECT_EQ(Clock::Today(), At(2026, 2, 28));
    Run(30);
    EXPECT_EQ(Clock::Now(), At(2026, 3, 1, 0, 0, 10));
    // Set to an earlier moment outright: the time already run does not carry over.
    Clock::Set(At(2025, 12, 31, 12));
    EXPECT_EQ(Clock::Now(), At(2025, 12, 31, 12));
    // 2025 has 365 days, so this lands on the same date a year earlier.
    Clock::Advance(-TimeSpan::FromDays(365));
    EXPECT_EQ(Clock::Today(), At(2024, 12, 31));
}

TEST_F(ClockTest, TheSystemClockAgreesWithTheOperatingSystem) {
    using namespace std::chrono;
    const auto before = system_clock::now();
    const DateTime utc = Clock::UtcNow();
    const double unix = (utc - At(1970, 1, 1)).TotalSeconds();
    EXPECT_NEAR(unix, duration<double>(before.time_since_epoch()).count(), 2.0);
    EXPECT_FALSE(Clock::IsSet());
    // The two clock reads happen at slightly different moments, so their difference is compared
    // with a tolerance and not for equality.
    EXPECT_NEAR(Seconds(Clock::Now() - Clock::UtcNow()), Seconds(Clock::UtcOffset()), 2.0);
    Clock::SetUtcOffset(kTehran);
    EXPECT_NEAR(Seconds(Clock::Now() - Clock::UtcNow()), Seconds(kTehran), 2.0);
    // Back to the system clock after a set one.
    Clock::Set(At(2001, 1, 1));
    Clock::UseSystem();
    // Compared with the reading from the start of the test; a clock still held at 2001 would miss
    // it by decades.
    EXPECT_NEAR((Clock::UtcNow() - At(1970, 1, 1)).TotalSeconds(), unix, 2.0);
}

}  // namespace

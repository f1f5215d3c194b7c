// Stored moments read back as they were written, refuse near misses, follow a change of time
// zone only in the packed form, and count down across midnight and a clock moved back.
#include "engine/core/StoredMoment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

using engine::Clock;
using engine::DateTime;
using engine::StoredMoment;
using engine::Time;
using engine::TimeSpan;

namespace {

const TimeSpan kTehran = TimeSpan::FromMinutes(210);

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s).value();
}

class StoredMomentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Clock::SetUtcOffset(kTehran);
    }
    void TearDown() override {
        Clock::UseSystem();
        Clock::SetUtcOffset(std::nullopt);
        Time::Reset();
    }
    static void Run(double seconds) {
        for (double left = seconds; left > 1e-9; left -= 0.25)
            Time::Advance(static_cast<float>(std::fmin(0.25, left)));
    }
};

TEST_F(StoredMomentTest, TextRoundTripsAtSecondsAndDropsTheFraction) {
    for (DateTime t :
         {At(2027, 1, 3, 14, 5, 9), At(2028, 2, 29), At(1, 1, 1), At(9999, 12, 31, 23, 59, 59)}) {
        const std::string text = StoredMoment::ToText(t);
        EXPECT_EQ(StoredMoment::FromText(text), t) << text;
    }
    EXPECT_EQ(StoredMoment::ToText(At(2027, 1, 3, 14, 5, 9) + TimeSpan::FromSeconds(0.75)),
              "2027-01-03T14:05:09");
}

TEST_F(StoredMomentTest, TextReadsTheOlderCultureForms) {
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"1/3/2027 2:05:09 PM", At(2027, 1, 3, 14, 5, 9)},
        {"12/31/2026 12:00:00 AM", At(2026, 12, 31, 0, 0, 0)},
        {"12/31/2026 12:30:00 PM", At(2026, 12, 31, 12, 30, 0)},
        {"01/03/2027 14:05:09", At(2027, 1, 3, 14, 5, 9)},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredMoment::FromText(c.text), c.expected) << c.text;
}

TEST_F(StoredMomentTest, TextRefusesEveryNearMiss) {
    for (const char* bad : {"",
                            "2027-01-03",
                            "2027-01-03 14:05:09",
                            "2027-01-03T14:05",
                            "2027-01-03T14:05:09Z",
                            "2027-01-03T14:05:09+03:30",
                            "2027-01-03T14:05:09.5",
                            " 2027-01-03T14:05:09",
                            "2027-01-03T14:05:09 ",
                            "2027-1-03T14:05:09",
                            "2027-02-29T00:00:00",
                            "2027-01-03T24:00:00",
                            "2027-01-03T14:60:09",
                            "0000-01-01T00:00:00",
                            "+2027-01-03T14:05:09",
                            "1/3/2027 13:05:09 PM",
                            "1/3/2027 0:05:09 AM",
                            "1/3/2027 2:05:09 pm",
                            "13/3/2027 2:05:09",
                            "1/3/27 2:05:09",
                            "1/3/2027 2:5:09",
                            "1/3/2027 2:05:09 PMX",
                            "2027-01-03T14:05:09\n"})
        EXPECT_FALSE(StoredMoment::FromText(bad)) << '"' << bad << '"';
    // A NUL inside must not cut the text short.
    EXPECT_FALSE(StoredMoment::FromText(std::string_view("2027-01-03T14:05:09\0x", 21)));
}

TEST_F(StoredMomentTest, PackedValueHoldsTheMomentInUtcWithTheLocalMark) {
    // 2000-01-01 00:00 UTC is 630822816000000000 ticks; 03:30 in Tehran is that moment.
    const DateTime local = At(2000, 1, 1, 3, 30);
    EXPECT_EQ(StoredMoment::ToBinary(local), 630822816000000000LL - INT64_MAX - 1);
    EXPECT_EQ(StoredMoment::ToBinaryText(local), "-8592549220854775808");
    EXPECT_EQ(StoredMoment::FromBinaryText("-8592549220854775808"), local);
    // The same value with the mark for UTC, or with none (a moment already local), reads too.
    EXPECT_EQ(StoredMoment::FromBinary(630822816000000000LL | 0x4000000000000000LL), local);
    EXPECT_EQ(StoredMoment::FromBinary(630822816000000000LL), At(2000, 1, 1));
}

TEST_F(StoredMomentTest, PackedValueMovesWithTheTimeZoneTextDoesNot) {
    const DateTime late = At(2027, 1, 3, 23, 30);
    const std::string packed = StoredMoment::ToBinaryText(late);
    const std::string text = StoredMoment::ToText(late);
    // Westward the same moment is earlier the same day; eastward it is the next calendar date.
    Clock::SetUtcOffset(TimeSpan{});
    EXPECT_EQ(StoredMoment::FromBinaryText(packed), At(2027, 1, 3, 20, 0));
    Clock::SetUtcOffset(TimeSpan::FromHours(5));
    EXPECT_EQ(StoredMoment::FromBinaryText(packed), At(2027, 1, 4, 1, 0));
    EXPECT_EQ(StoredMoment::FromText(text), late);
}

TEST_F(StoredMomentTest, PackedMomentsAtTheEndsOfTheCalendar) {
    // The first local moment east of UTC lies before 0001-01-01 in UTC: written wrapped, read back.
    EXPECT_EQ(StoredMoment::FromBinary(StoredMoment::ToBinary(At(1, 1, 1))), At(1, 1, 1));
    const DateTime last = At(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(StoredMoment::FromBinary(StoredMoment::ToBinary(last)), last);
    // Read further east, the last moment would leave the calendar.
    const int64_t lastPacked = StoredMoment::ToBinary(last);
    EXPECT_FALSE(StoredMoment::FromBinary(lastPacked, TimeSpan::FromHours(14)));
}

TEST_F(StoredMomentTest, PackedTextRefusesWhatIsNotA64BitDecimal) {
    for (const char* bad : {"", "-", "+1", " -8592549220854775808", "-8592549220854775808 ", "12a", "1e5",
                            "0x10", "-9223372036854775809", "9223372036854775808", "99999999999999999999",
                            // marked UTC, and unmarked: past the last moment of the calendar
                            "7767064994427387904", "4611686018427387903"})
        EXPECT_FALSE(StoredMoment::FromBinaryText(bad)) << '"' << bad << '"';
}

TEST_F(StoredMomentTest, CountdownsAcrossLocalMidnight) {
    Clock::Set(At(2027, 1, 3, 23, 59, 58));
    const DateTime claim = At(2027, 1, 3, 10, 0, 0);
    EXPECT_EQ(StoredMoment::UntilNextMidnight(Clock::Now()), TimeSpan::FromSeconds(2));
    EXPECT_EQ(StoredMoment::FormatCountdown(StoredMoment::UntilMidnightAfter(claim, Clock::Now())),
              "00:00:02");
    Run(2);
    // At midnight the day of the claim is over and a new full day begins.
    EXPECT_LE(StoredMoment::UntilMidnightAfter(claim, Clock::Now()).ticks, 0);
    EXPECT_EQ(StoredMoment::FormatCountdown(StoredMoment::UntilMidnightAfter(claim, Clock::Now())),
              "00:00:00");
    EXPECT_EQ(StoredMoment::UntilNextMidnight(Clock::Now()), TimeSpan::FromHours(24));
    // 24 hours after the claim, not at midnight.
    EXPECT_EQ(StoredMoment::FormatCountdown(StoredMoment::UntilDayAfter(claim, Clock::Now())), "10:00:00");
}

TEST_F(StoredMomentTest, CountdownsWithTheClockMovedBack) {
    const DateTime claim = At(2027, 1, 3, 10, 0, 0);
    Clock::Set(At(2027, 1, 2, 10, 0, 0));
    // A day and 14 hours are left; the label shows the hours of the day, as the pages always have.
    const TimeSpan left = StoredMoment::UntilMidnightAfter(claim, Clock::Now());
    EXPECT_EQ(left, TimeSpan::FromHours(38));
    EXPECT_EQ(StoredMoment::FormatCountdown(left), "14:00:00");
    EXPECT_EQ(StoredMoment::UntilDayAfter(claim, Clock::Now()), TimeSpan::FromHours(48));
    EXPECT_EQ(StoredMoment::FormatCountdown(TimeSpan::FromSeconds(3 * 3600 + 7 * 60 + 45.9)), "03:07:45");
    EXPECT_EQ(StoredMoment::FormatCountdown(TimeSpan::FromSeconds(-5)), "00:00:00");
}

TEST_F(StoredMomentTest, CountdownToMidnightFollowsAChangeOfZone) {
    Clock::Set(At(2027, 1, 3, 22, 0, 0));
    EXPECT_EQ(StoredMoment::UntilNextMidnight(Clock::Now()), TimeSpan::FromHours(2));
    // Three and a half hours west: the local clock reads 18:30 and the day has longer to run.
    Clock::SetUtcOffset(TimeSpan{});
    EXPECT_EQ(StoredMoment::UntilNextMidnight(Clock::Now()), TimeSpan::FromMinutes(330));
}

}  // namespace

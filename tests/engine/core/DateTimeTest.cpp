// Calendar arithmetic and the ISO texts the --clock option and scripts hand in.
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <string>

using engine::DateTime;
using engine::TimeSpan;

namespace {

// An offset of +03:30, not a whole number of hours, so a conversion that dropped the minutes would
// show: 09:30Z becomes 13:00.
const TimeSpan kTehran = TimeSpan::FromMinutes(210);

// A refused date is recorded as a non-fatal failure and replaced by a default DateTime, so the
// caller goes on without reading an empty optional.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    auto t = DateTime::FromParts(y, mo, d, h, mi, s);
    EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d;
    return t.value_or(DateTime{});
}

struct RoundTrip {
    int y, mo, d, h, mi, s;
    int dayOfWeek;  // 0 = Sunday
    const char* iso;
};

TEST(DateTime, PartsTextAndBackAgree) {
    // The first and last rows are the ends of the four-digit year range. 1900 is divisible by four
    // but has no 29 February, while 2000 has one, so a wrong century rule shifts the weekday or
    // refuses the date.
    const RoundTrip cases[] = {
        {1, 1, 1, 0, 0, 0, 1, "0001-01-01T00:00:00"},
        {1900, 3, 1, 0, 0, 0, 4, "1900-03-01T00:00:00"},
        {1970, 1, 1, 0, 0, 0, 4, "1970-01-01T00:00:00"},
        {2000, 2, 29, 12, 34, 56, 2, "2000-02-29T12:34:56"},
        {2024, 2, 29, 23, 59, 59, 4, "2024-02-29T23:59:59"},
        {2026, 12, 24, 6, 0, 0, 4, "2026-12-24T06:00:00"},
        {9999, 12, 31, 23, 59, 59, 5, "9999-12-31T23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        const DateTime t = At(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ToIso(), c.iso);
        // ParseIso returns an optional, and an empty optional equals no value, so a refused text
        // fails here as well as a wrong one.
        EXPECT_EQ(DateTime::ParseIso(c.iso, {}), t);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.Date(), At(c.y, c.mo, c.d));
    }
}

// Keeps a second calendar by hand in y, mo, d and dow and checks that AddDays, FromParts,
// DayOfWeek and the ISO text agree with it on each step.
TEST(DateTime, EveryDayOfTwoCenturiesFollowsTheOneBefore) {
    int y = 1899, mo = 12, d = 31, dow = 0;  // a Sunday
    DateTime t = At(y, mo, d);
    // The count is 201 years of 365 days, 49 leap days (1900 and 2100 have none) and the one step
    // from 31 December 1899: 73365 + 49 + 1 = 73415.
    for (int i = 0; i < 73415; ++i) {  // through 2101-01-01
        t = t.AddDays(1);
        dow = (dow + 1) % 7;
        // The day is raised first and compared with the month it is leaving. From 31 December, 32
        // is over 31, so d becomes 1, mo reaches 13 and wraps to 1, and y goes up.
        if (++d > DateTime::DaysInMonth(y, mo)) {
            d = 1;
            if (++mo > 12) {
                mo = 1;
                ++y;
            }
        }
        // A fatal check, because one wrong day would make thousands of later ones fail too.
        ASSERT_EQ(t, At(y, mo, d));
        ASSERT_EQ(t.DayOfWeek(), dow) << t.ToIso();
        ASSERT_EQ(DateTime::ParseIso(t.ToIso(), {}), t) << t.ToIso();
    }
    EXPECT_EQ(t.ToIso(), "2101-01-01T00:00:00");
}

struct ParseCase {
    const char* text;
    // Applied only when the text names a zone; {} stands for an offset of zero.
    TimeSpan localOffset;
    const char* local;  // nullptr: refused
};

TEST(DateTime, ParsedTextsWithAndWithoutAZone) {
    const TimeSpan minus5 = -TimeSpan::FromHours(5);
    // A zoned time is first taken back to UTC, then moved by the local offset: 09:30-05 is 14:30Z,
    // which is 18:00 at +03:30.
    const ParseCase cases[] = {
        {"2026-03-01", {}, "2026-03-01T00:00:00"},
        {"2026-03-01T09:30", {}, "2026-03-01T09:30:00"},
        {"2026-03-01 09:30:15", {}, "2026-03-01T09:30:15"},
        {"2026-03-01T09:30:15.999", {}, "2026-03-01T09:30:15"},
        // Without a zone the text is local time whatever the offset.
        {"2026-03-01T09:30:00", kTehran, "2026-03-01T09:30:00"},
        // A zone names a moment: it shows as that moment's local time.
        {"2026-03-01T09:30:00Z", kTehran, "2026-03-01T13:00:00"},
        {"2026-03-01T09:30:00z", {}, "2026-03-01T09:30:00"},
        {"2026-03-01T22:00Z", kTehran, "2026-03-02T01:30:00"},
        {"2026-03-01T00:30Z", minus5, "2026-02-28T19:30:00"},
        {"2026-03-01T09:30:00+03:30", kTehran, "2026-03-01T09:30:00"},
        {"2026-03-01T09:30:00+0330", {}, "2026-03-01T06:00:00"},
        {"2026-03-01T09:30:00-05", kTehran, "2026-03-01T18:00:00"},
        {"2024-03-01T01:00:00+03:00", {}, "2024-02-29T22:00:00"},
        {"2026-12-31T23:30:00-01:00", {}, "2027-01-01T00:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = DateTime::ParseIso(c.text, c.localOffset);
        ASSERT_TRUE(t.has_value());
        // ToIso writes whole seconds and cuts the fraction, so 15.999 shows as 15 and is not
        // rounded up to 16.
        EXPECT_EQ(t->ToIso(), c.local);
    }
    // The fraction is still held in the value even though the text form leaves it out. A quarter
    // second is exact in binary, so the comparison needs no tolerance.
    auto fraction = DateTime::ParseIso("2026-03-01T09:30:15.25", {});
    ASSERT_TRUE(fraction.has_value());
    EXPECT_EQ(*fraction - At(2026, 3, 1, 9, 30, 15), TimeSpan::FromSeconds(0.25));
}

TEST(DateTime, MalformedOrImpossibleTextsAreRefused) {
    const char* cases[] = {
        "",
        "2026",
        "2026-3-01",
        "2026-03-1",
        " 2026-03-01",
        "2026-03-01 ",
        "2026-03-01\n",
        "+2026-03-01",
        "-001-01-01",
        "2026/03/01",
        "2026-03-01T",
        "2026-03-01T9:30",
        "2026-03-01T09:3",
        "2026-03-01T09:30:0",
        "2026-03-01T09:30:00.",
        "2026-03-01T09:30:00junk",
        "2026-03-01Z",
        "2026-03-01T09:30:00ZZ",
        "2026-03-01T09:30:00Z ",
        "2026-03-01T09:30:00+3:30",
        "2026-03-01T09:30:00+03:",
        "2026-03-01T09:30:00+03:3",
        "2026-03-01T09:30:00+19:00",
        "2026-03-01T09:30:00+03:60",
        "2026-02-29",
        "2026-04-31",
        "2026-13-01",
        "2026-00-10",
        "0000-01-01",
        "2026-03-01T24:00",
        "2026-03-01T09:60",
        "2026-03-01T09:30:60",
        // In range as written, not once turned into local time.
        "9999-12-31T23:00:00-05:00",
        "0001-01-01T01:00:00+03:00",
    };
    for (const char* text : cases) {
        // The local offset is zero here, so the last two rows fail on the conversion to UTC alone:
        // 23:00-05:00 on the last day is 04:00 in the year 10000, and 01:00+03:00 on the first day
        // is 22:00 the day before.
        EXPECT_FALSE(DateTime::ParseIso(text, {}).has_value()) << '"' << text << '"';
    }
}

TEST(DateTime, AMomentBeforeTheFirstDayStillHasAWholeDateAndTime) {
    // Subtraction may go below the first day, although ParseIso refuses such a moment. 90 seconds
    // before midnight is 23:58:30 on 31 December, a Sunday because 0001-01-01 is a Monday.
    const DateTime t = At(1, 1, 1) - TimeSpan::FromSeconds(90);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 58);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Day(), 31);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.DayOfWeek(), 0);
    EXPECT_EQ(t.Date(), At(1, 1, 1) - TimeSpan::FromDays(1));
    // Date must round down, not toward zero; rounding toward zero would give 0001-01-01, which is
    // later than t itself.
    EXPECT_LE(t.Date(), t);
}

}  // namespace

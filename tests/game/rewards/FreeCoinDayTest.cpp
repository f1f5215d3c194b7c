// Which calendar day the free coins' stored count belongs to: today's count stands, an earlier
// day's or an unreadable moment's starts over, and a moment on a later day (the clock moved back)
// keeps its count rather than handing out a fresh day's videos.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "game/rewards/FreeCoinButton.h"

namespace game {
namespace {

using engine::DateTime;

DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return *DateTime::FromParts(2027, 1, day, hour, minute, second);
}

class FreeCoinDay : public ::testing::Test {
protected:
    void SetUp() override {
        previous = engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
        engine::Clock::SetUtcOffset(engine::TimeSpan::FromHours(3.5));
    }
    void TearDown() override {
        engine::Preferences::SetGlobal(std::move(previous));
        engine::Clock::SetUtcOffset(std::nullopt);
    }
    engine::Preferences& Prefs() { return engine::Preferences::Global(); }
    std::unique_ptr<engine::Preferences> previous;
};

TEST_F(FreeCoinDay, TheStoredCountBelongsToTheCalendarDayOfItsMoment) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // the date text; none: absent
        std::optional<int> count;           // none: absent
        int watched;
        bool reset, movedBack;
    };
    const DateTime now = At(10, 0, 10);
    const std::string today = engine::StoredMoment::ToBinaryText(At(10, 0, 0));
    const Case cases[] = {
        {"first launch", std::nullopt, std::nullopt, 0, true, false},
        {"earlier today", today, 3, 3, false, false},
        {"today, count absent", today, std::nullopt, 0, false, false},
        {"ten minutes before midnight", engine::StoredMoment::ToBinaryText(At(9, 23, 50)), 3, 0, true, false},
        {"days ago", engine::StoredMoment::ToBinaryText(At(2, 12)), 5, 0, true, false},
        {"a later day: the clock went back", engine::StoredMoment::ToBinaryText(At(12, 8)), 5, 5, false,
         true},
        {"unreadable", std::string("not a date"), 5, 0, true, false},
        {"the culture form, not the packed one", std::string("1/10/2027 12:00:00 AM"), 5, 0, true, false},
        {"a negative count", today, -4, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().DeleteAll();
        if (c.stored) Prefs().SetString(FreeCoinButton::LAST_AD_DATE_KEY, *c.stored);
        if (c.count) Prefs().SetInt(FreeCoinButton::ADS_WATCHED_KEY, *c.count);
        const FreeCoinButton::Day day = FreeCoinButton::ReadDay(now);
        EXPECT_EQ(day.watched, c.watched);
        EXPECT_EQ(day.resetCount, c.reset);
        EXPECT_EQ(day.movedBack, c.movedBack);
    }
}

TEST_F(FreeCoinDay, AVideoIsCountedOnTheDayItsRewardArrives) {
    // Started at 23:59:58, rewarded after midnight: the first of the new day, not the fourth.
    Prefs().SetString(FreeCoinButton::LAST_AD_DATE_KEY, engine::StoredMoment::ToBinaryText(At(9, 20)));
    Prefs().SetInt(FreeCoinButton::ADS_WATCHED_KEY, 3);
    EXPECT_EQ(FreeCoinButton::CreditVideo(25, At(10, 0, 0, 3)), 0) << "no currency service: nothing credited";
    EXPECT_EQ(Prefs().GetInt(FreeCoinButton::ADS_WATCHED_KEY), 1);
    const auto stored =
        engine::StoredMoment::FromBinaryText(Prefs().GetString(FreeCoinButton::LAST_AD_DATE_KEY));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, At(10, 0, 0, 3));
}

}  // namespace
}  // namespace game

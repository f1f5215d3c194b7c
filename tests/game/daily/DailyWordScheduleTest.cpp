#include "game/daily/DailyWordSchedule.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/round/WordLoader.h"
#include "game/round/WordText.h"

namespace game {
namespace {

std::vector<std::u16string> ShippedAnswers() {
    std::vector<std::u16string> list;
    WordLoader::LoadWords("words/answers.txt", nullptr, &list);
    return list;
}

engine::DateTime At(int y, int m, int d, int h = 12) {
    return *engine::DateTime::FromParts(y, m, d, h);
}

// The same dates give the same words in the browser build (tests/e2e/daily_word.script plays
// day 5's there): these literals are the schedule every player shares.
TEST(DailyWordScheduleTest, DatesGiveTheirDayAndWord) {
    const auto answers = ShippedAnswers();
    ASSERT_EQ(answers.size(), 1450u);
    struct Case {
        engine::DateTime when;
        int day;
        const char16_t* answer;
    };
    const Case cases[] = {
        {At(2027, 1, 1, 0), 1, u"مراقب"},
        {At(2027, 1, 1, 23), 1, u"مراقب"},
        {At(2027, 1, 2, 0), 2, u"سواره"},
        {At(2027, 1, 5, 10), 5, u"متاهل"},
        {At(2027, 1, 6, 8), 6, u"مبتکر"},
        {At(2028, 2, 29), 425, u"حامله"},
        {At(2028, 3, 1), 426, u"تخلیه"},
        {At(2030, 12, 20), 1450, u"عاقبت"},
        {At(2030, 12, 21), 1451, u"مراقب"},
        // Before the first day: day 1's word.
        {At(2026, 12, 31, 23), 1, u"مراقب"},
        {At(1999, 6, 1), 1, u"مراقب"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when.ToIso());
        const int day = DailyWordSchedule::DayNumber(c.when);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(WordText::ToUtf8(DailyWordSchedule::Answer(day, answers)), WordText::ToUtf8(c.answer));
    }
}

TEST(DailyWordScheduleTest, EveryAnswerComesOnceBeforeAnyComesBack) {
    const auto answers = ShippedAnswers();
    std::set<std::u16string> seen;
    for (int day = 1; day <= static_cast<int>(answers.size()); ++day)
        EXPECT_TRUE(seen.insert(DailyWordSchedule::Answer(day, answers)).second) << "day " << day;
    // The list has no duplicates, so every one of its words had its day.
    EXPECT_EQ(seen.size(), std::set<std::u16string>(answers.begin(), answers.end()).size());
    // And the order is a shuffle, not the file's.
    EXPECT_NE(DailyWordSchedule::Answer(1, answers), answers[0]);
}

TEST(DailyWordScheduleTest, DaysStartAtLocalMidnight) {
    EXPECT_EQ(DailyWordSchedule::StartOfDay(1).ToIso(), "2027-01-01T00:00:00");
    EXPECT_EQ(DailyWordSchedule::StartOfDay(425).ToIso(), "2028-02-29T00:00:00");
    EXPECT_EQ(DailyWordSchedule::DayNumber(DailyWordSchedule::StartOfDay(425)), 425);
    EXPECT_EQ(DailyWordSchedule::DayNumber(DailyWordSchedule::StartOfDay(425).AddSeconds(-1)), 424);
    EXPECT_TRUE(DailyWordSchedule::Answer(3, {}).empty());
}

}  // namespace
}  // namespace game

/*
 * Checks that daily-word records which cannot be used as stored are repaired or dropped with a
 * line in the log, and that good ones come back unchanged. The tests put raw text under the
 * store's keys, load it with 5 as today's day, and then look at the key again, because a repair
 * has to reach the preferences and not just the returned value. The rows of a table share one
 * preferences file and one log, so the log checks compare the number of lines before and after a
 * load.
 */
#include "game/daily/DailyWordStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "game/round/RoundTestSupport.h"

namespace game::testing {
namespace {

class DailyWordStoreTest : public ::testing::Test {
protected:
    // Declared before `prefs`, whose initializer uses its path: members are built in this order
    // and destroyed in reverse.
    TempDir dir;
    PrefsFile prefs{dir.path / "prefs.db"};
    LogCapture log;
};

// A bad record is logged and repaired in the store; today (day 5) stays playable: the highest day
// played is below it afterwards.
TEST_F(DailyWordStoreTest, BadStatisticsAreRepairedAndNeverLockTheDayOut) {
    struct Case {
        const char* name;
        std::string stored;
        int lastPlayed;  // after the repair
        int played;
    };
    // A day beyond today is not believed. With lastPlayed at 2000000 and lastWon at 3, the last
    // day played becomes 3; with both at 99999 it becomes 0.
    const Case cases[] = {
        {"not JSON", "{\"played\":", 0, 0},
        {"not an object", "[1,2,3]", 0, 0},
        {"a day far ahead", R"({"played":9,"won":9,"lastPlayed":99999,"lastWon":99999,"currentStreak":9})", 0,
         9},
        {"a day played far ahead, the day won kept",
         R"({"played":2,"won":1,"lastPlayed":2000000,"lastWon":3,"currentStreak":1})", 3, 2},
        {"counts of the wrong kind", R"({"played":"2","lastPlayed":-4})", 0, 0},
        // Raised to agree: the distribution's nine wins are wins, and days played.
        {"counts that disagree",
         R"({"played":1,"won":7,"currentStreak":9,"bestStreak":2,"lastPlayed":3,"lastWon":4,)"
         R"("distribution":[9,0,0,0,0,0]})",
         4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->SetString(DailyWordStore::STATS_KEY, c.stored);
        const size_t warnings = log.lines.size();
        const DailyWordStats stats = DailyWordStore::LoadStats(5);
        EXPECT_EQ(stats.lastPlayed, c.lastPlayed);
        EXPECT_EQ(stats.played, c.played);
        EXPECT_LT(stats.lastPlayed, 5);
        EXPECT_GT(log.lines.size(), warnings);
        // Repaired in the store: the next read is clean and says nothing.
        EXPECT_EQ(prefs->GetString(DailyWordStore::STATS_KEY, ""), stats.ToText());
        // The second load has to add no line, which shows that the repaired text passes the same
        // checks.
        const size_t after = log.lines.size();
        DailyWordStore::LoadStats(5);
        EXPECT_EQ(log.lines.size(), after);
    }
}

TEST_F(DailyWordStoreTest, BadSessionsAreDroppedWithAWarning) {
    // The day decides here: missing, given as text, 0, or far beyond today's 5.
    const std::string cases[] = {
        "not json",
        "{}",
        R"({"day":"5","guesses":["متاهل"]})",
        R"({"day":0,"guesses":[]})",
        R"({"day":99999,"guesses":[],"finished":true})",
    };
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        prefs->SetString(DailyWordStore::SESSION_KEY, stored);
        const size_t warnings = log.lines.size();
        EXPECT_FALSE(DailyWordStore::LoadSession(5));
        EXPECT_EQ(log.lines.size(), warnings + 1);
        // The key itself is removed, so the same bad record cannot be reported again on the next
        // load.
        EXPECT_FALSE(prefs->HasKey(DailyWordStore::SESSION_KEY));
    }
}

// What a board cannot show is dropped with a warning, in the store too; the guesses it can are kept.
TEST_F(DailyWordStoreTest, GuessesNoBoardHoldsAreDroppedAndTheOthersKept) {
    // Ten guesses, of which six stay: one has a single letter, one is empty, one has seven
    // letters, and the last is the seventh that would fit.
    prefs->SetString(DailyWordStore::SESSION_KEY,
                     R"({"day":5,"guesses":["ب","متاهل","","استرسها","خطابه","اسراف","اسفنج","خلاصه",)"
                     R"("خلبان","قیافه"],"finished":false})");
    const size_t warnings = log.lines.size();
    const auto session = DailyWordStore::LoadSession(5);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->guesses,
              (std::vector<std::u16string>{u"متاهل", u"خطابه", u"اسراف", u"اسفنج", u"خلاصه", u"خلبان"}));
    // Four guesses are dropped, but the record gets one warning for all of them.
    EXPECT_EQ(log.lines.size(), warnings + 1);
    EXPECT_EQ(prefs->GetString(DailyWordStore::SESSION_KEY, ""), session->ToJson().dump());
    DailyWordStore::LoadSession(5);
    EXPECT_EQ(log.lines.size(), warnings + 1) << "the repaired record reads clean";
}

TEST_F(DailyWordStoreTest, TheLoggedTextIsEscapedAndCutShort) {
    // Not JSON, so the text itself may be quoted in the log; the line break tests the escaping and
    // the 5000 letters the cut.
    prefs->SetString(DailyWordStore::SESSION_KEY, "\nwarning: forged line" + std::string(5000, 'x'));
    EXPECT_FALSE(DailyWordStore::LoadSession(5));
    ASSERT_FALSE(log.lines.empty());
    const std::string& line = log.lines.back().text;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_LT(line.size(), 400u);
}

TEST_F(DailyWordStoreTest, RecordsComeBackAfterASave) {
    DailyWordSession session;
    session.day = 5;
    session.guesses = {u"آلوچه", u"متاهل"};
    session.finished = session.won = true;
    DailyWordStore::SaveSession(session);
    prefs.Reopen();
    const auto back = DailyWordStore::LoadSession(5);
    ASSERT_TRUE(back);
    // Comparing the JSON covers all that ToJson writes, without naming each field.
    EXPECT_EQ(back->ToJson(), session.ToJson());
    // A good record must load without a word in the log.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace game::testing

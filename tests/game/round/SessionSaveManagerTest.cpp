/*
 * Checks how a round in progress is stored as JSON text under one preference key and read back.
 * SaveWord() takes the guess as an argument but the hints from the RoundController in the world,
 * so tests set its hint arrays before saving. Reopening the store shows what reached the file, and
 * text planted under the key shows how damaged or partial records are read. Text that is no JSON
 * object is refused whole, while an odd member of an object costs just its own content.
 */
#include "game/round/SessionSaveManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/round/RoundController.h"
#include "game/round/RoundTestSupport.h"

namespace game {
namespace {

using testing::LogCapture;
using testing::PrefsFile;
using testing::TempDir;

class SessionStore : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshWorld();
        engine::World::BuildScope scope;
        round = engine::GameObject::Create("Round")->AddComponent<RoundController>();
    }
    // Runs before the members are destroyed, so the world is reset while the store is still open.
    void TearDown() override { engine::World::Reset(); }
    std::string Stored() const { return prefs->GetString(SessionSaveManager::SAVE_KEY); }

    TempDir dir;
    // Declared after dir, so the database is closed before its folder is removed.
    PrefsFile prefs{dir.path / "prefs.db"};
    RoundController* round = nullptr;
};

TEST_F(SessionStore, WordsAndHintsRoundTripThroughTheFileInFieldOrder) {
    round->columnHasHint[1] = true;
    round->columnHintLetter[1] = u'ک';
    SessionSaveManager::SaveWord(u"کتابی");
    SessionSaveManager::SaveWord(u"سلامت");
    // The exact text is compared, so member order and number format are part of the stored form.
    // Hint letters are kept as code units: ک is U+06A9, which is 1705, and 0 stands for no letter.
    EXPECT_EQ(Stored(),
              R"({"submittedWords":["کتابی","سلامت"],"columnHasHint":[false,true,false,false,false],)"
              R"("columnHintLetter":[0,1705,0,0,0]})");
    prefs.Reopen();  // every write is saved at once
    const auto loaded = SessionSaveManager::LoadSession();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->submittedWords, (std::vector<std::u16string>{u"کتابی", u"سلامت"}));
    EXPECT_EQ(loaded->columnHasHint, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_EQ(loaded->columnHintLetter[1], u'ک');
    EXPECT_EQ(loaded->columnHintLetter[0], u'\0');
}

// One record is followed through its stages, so the steps depend on their order: no record, hints
// alone, hints with words, words cleared, record gone.
TEST_F(SessionStore, HintsOnlyClearWordsOnlyAndClear) {
    EXPECT_FALSE(SessionSaveManager::LoadSession());
    SessionSaveManager::ClearWordsOnly();  // no record: nothing written
    EXPECT_FALSE(prefs->HasKey(SessionSaveManager::SAVE_KEY));

    // A hint before any guess makes a record with no guesses.
    round->columnHasHint[4] = true;
    round->columnHintLetter[4] = u'م';
    SessionSaveManager::SaveHintsOnly();
    auto record = SessionSaveManager::LoadSession();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->submittedWords.empty());
    EXPECT_TRUE(record->columnHasHint[4]);

    SessionSaveManager::SaveWord(u"aaaaa");
    SessionSaveManager::SaveWord(u"bbbbb");
    // Empties the guesses and keeps the hint set above, whereas ClearSession() further down
    // removes the key itself.
    SessionSaveManager::ClearWordsOnly();
    prefs.Reopen();
    record = SessionSaveManager::LoadSession();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->submittedWords.empty());
    EXPECT_EQ(record->columnHintLetter[4], u'م');

    SessionSaveManager::ClearSession();
    prefs.Reopen();
    EXPECT_FALSE(prefs->HasKey(SessionSaveManager::SAVE_KEY));
}

TEST_F(SessionStore, BadStoredRecordsAreLoggedIgnoredAndReplacedByTheNextWrite) {
    // Empty text, broken JSON, and valid JSON whose top level is not an object.
    const char* const unreadable[] = {"", "{not json", "[1,2,3]", "42", "\"text\""};
    for (const char* text : unreadable) {
        prefs->SetString(SessionSaveManager::SAVE_KEY, text);
        // Made anew for each text and counted before ClearWordsOnly() runs, so the one warning
        // belongs to LoadSession().
        LogCapture log;
        EXPECT_FALSE(SessionSaveManager::LoadSession()) << text;
        EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1) << text;
        SessionSaveManager::ClearWordsOnly();
        EXPECT_EQ(Stored(), text) << "left in place";
    }
    // The last unreadable text is still stored here; the save starts a new record in its place.
    SessionSaveManager::SaveWord(u"aaaaa");
    const auto record = SessionSaveManager::LoadSession();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->submittedWords, std::vector<std::u16string>{u"aaaaa"});
}

// An array of the wrong type or length is dropped whole: one hint flag or two letters are not the
// five required. In the word list just the bad entries go, so 7 and null vanish and both words
// stay. Letter codes must fit char16_t, so -1 and 70000, which is above 65535, read as 0.
TEST_F(SessionStore, OddMembersKeepTheirDefaults) {
    struct Case {
        const char* json;
        std::vector<std::u16string> words;
        std::array<bool, 5> hasHint;
        char16_t letter0;
    } cases[] = {
        {R"({})", {}, {}, 0},
        {R"({"submittedWords":"abcde","columnHasHint":[true],"columnHintLetter":[1,2]})", {}, {}, 0},
        {R"({"submittedWords":["abcde",7,null,"fghij"]})", {u"abcde", u"fghij"}, {}, 0},
        {R"({"columnHasHint":[true,false,false,false,true],"columnHintLetter":[-1,0,0,0,0]})",
         {},
         {true, false, false, false, true},
         0},
        {R"({"columnHintLetter":[70000,0,0,0,0]})", {}, {}, 0},
        {R"({"columnHintLetter":[1705,0,0,0,0],"unknown":1})", {}, {}, u'ک'},
    };
    for (const Case& c : cases) {
        prefs->SetString(SessionSaveManager::SAVE_KEY, c.json);
        const auto record = SessionSaveManager::LoadSession();
        // Even an object without members counts as a record.
        ASSERT_TRUE(record) << c.json;
        EXPECT_EQ(record->submittedWords, c.words) << c.json;
        EXPECT_EQ(record->columnHasHint, c.hasHint) << c.json;
        EXPECT_EQ(record->columnHintLetter[0], c.letter0) << c.json;
    }
}

// A letter and its code read the same; an empty string, two letters and a boolean give 0.
TEST_F(SessionStore, HintLettersReadAsCodesOrOneLetterStrings) {
    prefs->SetString(
        SessionSaveManager::SAVE_KEY,
        R"({"columnHasHint":[true,true,true,true,true],"columnHintLetter":["ک",1705,"","کک",true]})");
    auto record = SessionSaveManager::LoadSession();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->columnHintLetter, (std::array<char16_t, 5>{u'ک', u'ک', 0, 0, 0}));
    // Columns 2, 3 and 4 claim a hint but have letter 0, so their three flags are cleared and
    // counted.
    EXPECT_EQ(record->DropHintsWithoutLetter(), 3);
    EXPECT_EQ(record->columnHasHint, (std::array<bool, 5>{true, true, false, false, false}));
}

}  // namespace
}  // namespace game

// The word of the day in the real main scene: one attempt a day, saved guess by guess, paying
// nothing, and leaving the endless round exactly as it was.
#include <gtest/gtest.h>

#include <string>

#include "GamePageFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "game/daily/DailyResultPopupUI.h"
#include "game/daily/DailyRoundRecord.h"
#include "game/daily/DailyWordManager.h"
#include "game/daily/DailyWordStore.h"
#include "game/daily/HardModeRule.h"
#include "game/economy/GameStatsManager.h"
#include "game/economy/WinLevelManager.h"
#include "game/round/GuessEvaluator.h"
#include "game/round/HintShowWord.h"
#include "game/round/RetryPopupUI.h"
#include "game/shell/PageManager.h"

namespace game::testing {
namespace {

constexpr const char* kButton = "Main/Pages/Main/DailyWord";
constexpr const char* kResult = "Main/Popups/DailyResult";
// Day 5 and its word (the schedule's table has more).
constexpr const char* kDay5 = "2027-01-05T10:00:00";
constexpr const char16_t* kDay5Word = u"متاهل";

class DailyWordScene : public GamePageScene {
protected:
    void SetUp() override {
        SetClock(kDay5);
        GamePageScene::SetUp();
    }
    void TearDown() override {
        GamePageScene::TearDown();
        engine::Clock::UseSystem();
    }
    static void SetClock(const char* moment) { engine::Clock::Set(*engine::StoredMoment::FromText(moment)); }

    void BackToMain() {
        PageManager::Instance->Show(PageType::Main, false);
        Frames(kSlideFrames);
    }
    // The main page's button, then the slide and the round one frame late.
    void PressDaily() {
        Click(kButton);
        Frames(kSlideFrames);
    }
    bool IsDailyRound() { return dynamic_cast<const DailyRoundRecord*>(&round->Record()) != nullptr; }
    DailyWordManager* Daily() { return DailyWordManager::Instance.Get(); }
    bool Shown(const std::string& path) { return Find(path)->IsActiveInHierarchy(); }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->GetText(); }
    std::string StoredText(const char* key) { return engine::Preferences::Global().GetString(key, "<none>"); }
    std::string StoredIndex() {
        const auto value = engine::Preferences::Global().GetValue(WordLoader::ANSWER_INDEX_KEY);
        return value ? std::to_string(std::get<int>(*value)) : "<none>";
    }
};

TEST_F(DailyWordScene, AGuessIsSavedAtOnceAndTheRoundComesBackAfterARelaunch) {
    BackToMain();
    EXPECT_EQ(Text(std::string(kButton) + "/Number"), "روز ۵");
    PressDaily();
    ASSERT_TRUE(IsDailyRound());
    EXPECT_EQ(Answer(), kDay5Word);
    const auto wrong = WrongWords(2);
    const long long commits = (*prefs)->CommitCount();
    Guess(wrong[0]);
    EXPECT_EQ((*prefs)->CommitCount(), commits + 1) << "one guess, one save";
    Guess(wrong[1]);

    Relaunch(false);
    EXPECT_FALSE(Daily()->IsTodayDone());
    PressDaily();
    ASSERT_TRUE(IsDailyRound());
    EXPECT_EQ(Answer(), kDay5Word);
    EXPECT_EQ(game->currentRow, 2);
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(TileText(0, 0), WordText::ToUtf8(wrong[0].substr(0, 1)));
    EXPECT_EQ(TileText(1, 4), WordText::ToUtf8(wrong[1].substr(4, 1)));
}

TEST_F(DailyWordScene, ADailyWinPaysNothingAndLeavesTheEndlessRoundAsItWas) {
    // An endless round under way, with a guess stored.
    const std::u16string endlessAnswer = Answer();
    Guess(WrongWords(1)[0]);
    ASSERT_EQ(game->currentRow, 1);
    const std::string session = StoredText(SessionSaveManager::SAVE_KEY);
    const std::string index = StoredIndex();
    const int coins = CurrencyManager::Instance->Get(CurrencyType::Coin);
    const std::string stats = game->statsManager->GetStats().ToJson();
    const int level = WinLevelManager::Instance->Level();

    BackToMain();
    PressDaily();
    ASSERT_TRUE(IsDailyRound());
    const int hintWords = CurrencyManager::Instance->Get(CurrencyType::HintWord) + 3;
    CurrencyManager::Instance->Add(CurrencyType::HintWord, 3);
    // Refused: nothing spent, no hint shown.
    Find(std::string(kGame) + "/TopBar/PowerUps/HintWord")->GetComponent<HintShowWord>()->Use();
    EXPECT_EQ(CurrencyManager::Instance->Get(CurrencyType::HintWord), hintWords);
    EXPECT_FALSE(round->columnHasHint[0] || round->columnHasHint[1] || round->columnHasHint[2]);

    const long long commits = (*prefs)->CommitCount();
    Guess(kDay5Word);
    EXPECT_EQ((*prefs)->CommitCount(), commits + 1) << "the win and its statistics, one save";
    Frames(90);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(won, 0) << "the paying win was raised";
    EXPECT_TRUE(Shown(kResult));
    EXPECT_TRUE(Shown(std::string(kResult) + "/Panel/Art/Win"));
    EXPECT_FALSE(Shown(std::string(kResult) + "/Panel/Art/Lose"));
    EXPECT_TRUE(Daily()->IsTodayDone());
    EXPECT_EQ(Daily()->Stats().won, 1);

    EXPECT_EQ(StoredText(SessionSaveManager::SAVE_KEY), session);
    EXPECT_EQ(StoredIndex(), index);
    EXPECT_EQ(CurrencyManager::Instance->Get(CurrencyType::Coin), coins);
    EXPECT_EQ(game->statsManager->GetStats().ToJson(), stats);
    EXPECT_EQ(WinLevelManager::Instance->Level(), level);

    // The way back, then the endless round exactly where it was.
    Click(std::string(kResult) + "/Panel/CloseButton");
    Frames(kSlideFrames);
    EXPECT_EQ(PageManager::Instance->GetCurrentPage(), PageType::Main);
    PressStart();
    EXPECT_FALSE(IsDailyRound());
    EXPECT_EQ(Answer(), endlessAnswer);
    EXPECT_EQ(game->currentRow, 1);
}

TEST_F(DailyWordScene, TheSixthWrongGuessEndsTheDayWithNoRetry) {
    BackToMain();
    PressDaily();
    ASSERT_TRUE(IsDailyRound());
    const std::string index = StoredIndex();
    for (const auto& w : WrongWords(6)) Guess(w);
    Frames(90);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(outOfGuesses, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(engine::World::FindObjectOfType<RetryPopupUI>()->IsShowing());
    EXPECT_TRUE(Shown(kResult));
    EXPECT_EQ(Text(std::string(kResult) + "/Panel/Message"),
              DailyResultPopupUI::Message(false, 6, kDay5Word));
    EXPECT_TRUE(Shown(std::string(kResult) + "/Panel/Art/Lose"));
    EXPECT_FALSE(Shown(std::string(kResult) + "/Panel/Art/Win"));
    const DailyWordStats stats = Daily()->Stats();
    EXPECT_EQ(stats.played, 1);
    EXPECT_EQ(stats.won, 0);
    EXPECT_EQ(StoredIndex(), index);

    // Relaunched: the day is done, and the button opens the result, not a round.
    Relaunch(false);
    EXPECT_TRUE(Shown(std::string(kButton) + "/Check"));
    Click(kButton);
    Frames(kSlideFrames);
    EXPECT_EQ(PageManager::Instance->GetCurrentPage(), PageType::Main);
    EXPECT_TRUE(Shown(kResult));
}

TEST_F(DailyWordScene, OneAttemptADayAcrossMidnightAndWithTheClockSetBack) {
    BackToMain();
    PressDaily();
    Guess(kDay5Word);
    Frames(90);
    Click(std::string(kResult) + "/Panel/CloseButton");
    Frames(kSlideFrames);
    ASSERT_TRUE(Daily()->IsTodayDone());
    EXPECT_TRUE(Shown(std::string(kButton) + "/Timer"));

    // Set back a day: day 5 stays played, and the button keeps speaking of it.
    SetClock("2027-01-04T12:00:00");
    Frames(2);
    EXPECT_TRUE(Daily()->IsTodayDone());
    EXPECT_EQ(Daily()->ShownDay(), 5);
    EXPECT_TRUE(Shown(std::string(kButton) + "/Check"));

    // Past midnight after day 5: day 6 is a new word, playable on an empty board.
    SetClock("2027-01-05T23:59:50");
    Frames(2);
    EXPECT_TRUE(Daily()->IsTodayDone());
    Frames(15 * 60);
    EXPECT_FALSE(Daily()->IsTodayDone());
    EXPECT_EQ(Text(std::string(kButton) + "/Number"), "روز ۶");
    EXPECT_FALSE(Shown(std::string(kButton) + "/Check"));
    PressDaily();
    ASSERT_TRUE(IsDailyRound());
    EXPECT_NE(Answer(), kDay5Word);
    EXPECT_EQ(game->currentRow, 0);
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(Daily()->Stats().CurrentStreakOn(6), 1);
}

// Hard mode reads the rows of the round on the board, which for the daily round are not the
// endless round's stored session.
TEST_F(DailyWordScene, HardModeHoldsTheDailyRoundToItsOwnRows) {
    HardModeRule::Set(true);
    BackToMain();
    PressDaily();
    ASSERT_TRUE(IsDailyRound());
    const auto words = WrongWords(400);
    std::u16string first, breaking;
    for (const auto& a : words) {
        HardModeRule::Row row{a, {}};
        GuessEvaluator::Evaluate(a, Answer(), row.states);
        for (const auto& b : words)
            if (breaking.empty() && HardModeRule::FirstViolation({row}, {}, b)) {
                first = a;
                breaking = b;
            }
        if (!breaking.empty()) break;
    }
    ASSERT_FALSE(breaking.empty());
    Guess(first);
    ASSERT_EQ(game->currentRow, 1);
    Guess(breaking);
    EXPECT_EQ(game->currentRow, 1) << "the breaking guess was taken";
    EXPECT_EQ(Daily()->SessionOf(5)->guesses.size(), 1u);
}

TEST_F(DailyWordScene, AnUnreadableStoredDayIsRepairedAndTheDayPlayable) {
    // A store that would lock the daily out for years, and a session that is no record.
    (*prefs)->SetString(DailyWordStore::STATS_KEY,
                        R"({"played":3,"won":3,"lastPlayed":900000,"lastWon":900000,"currentStreak":3})");
    (*prefs)->SetString(DailyWordStore::SESSION_KEY, "{\"day\":");
    (*prefs)->Save();
    Relaunch(false);
    EXPECT_FALSE(Daily()->IsTodayDone());
    EXPECT_EQ(Daily()->ShownDay(), 5);
    PressDaily();
    ASSERT_TRUE(IsDailyRound());
    EXPECT_EQ(Answer(), kDay5Word);
    EXPECT_EQ(game->currentRow, 0);
    Guess(kDay5Word);
    EXPECT_EQ(Daily()->Stats().played, 4);
    EXPECT_EQ(Daily()->Stats().lastPlayed, 5);
}

// A board that is over, stored on a day the statistics lack (a record repaired or edited): the
// day is recorded when its round is brought back, so it neither stays open on a dead board nor
// counts twice.
TEST_F(DailyWordScene, AnEndedBoardThatWasNeverRecordedIsRecordedOnce) {
    struct Case {
        const char* name;
        int answerAt;  // 1-based row of the answer; 0: six wrong guesses
        int won;
        int distributionSlot;  // -1: none
    };
    const Case cases[] = {{"six wrong guesses", 0, 0, -1}, {"won on the third row", 3, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> board = WrongWords(c.answerAt ? c.answerAt - 1 : 6);
        if (c.answerAt) board.push_back(kDay5Word);
        nlohmann::json guesses = nlohmann::json::array();
        for (const auto& w : board) guesses.push_back(WordText::ToUtf8(w));
        (*prefs)->SetString(DailyWordStore::SESSION_KEY,
                            nlohmann::json{{"day", 5}, {"guesses", guesses}, {"finished", false}}.dump());
        (*prefs)->SetString(
            DailyWordStore::STATS_KEY,
            R"({"played":2,"won":1,"currentStreak":0,"bestStreak":1,"lastPlayed":4,"lastWon":3,)"
            R"("distribution":[0,1,0,0,0,0]})");
        (*prefs)->Save();
        Relaunch(false);
        ASSERT_FALSE(Daily()->IsTodayDone());
        PressDaily();
        ASSERT_TRUE(IsDailyRound());
        EXPECT_TRUE(game->IsGameOver());
        EXPECT_TRUE(Daily()->IsTodayDone());
        const DailyWordStats stats = Daily()->Stats();
        EXPECT_EQ(stats.played, 3);
        EXPECT_EQ(stats.won, 1 + c.won);
        EXPECT_EQ(stats.lastPlayed, 5);
        std::array<int, 6> distribution{0, 1, 0, 0, 0, 0};
        if (c.distributionSlot >= 0) ++distribution[static_cast<size_t>(c.distributionSlot)];
        EXPECT_EQ(stats.distribution, distribution);
        EXPECT_TRUE(Daily()->SessionOf(5)->finished);
        EXPECT_EQ(Daily()->SessionOf(5)->guesses, board);

        // Brought back again: nothing more is counted.
        Relaunch(false);
        BackToMain();
        Daily()->StartToday();
        EXPECT_EQ(Daily()->Stats().ToText(), stats.ToText());
        (*prefs)->DeleteKey(DailyWordStore::SESSION_KEY);
        (*prefs)->Save();
    }
}

}  // namespace
}  // namespace game::testing

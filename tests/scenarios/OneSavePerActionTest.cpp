// Each player action reaches the preferences file as one transaction: a kill at any moment
// inside it leaves the file as it was before the action, never between two of its writes.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using Store = std::map<std::string, engine::Preferences::Value>;

class OneSavePerAction : public testing::GamePageScene {
protected:
    // The file as a relaunch would read it, through a second connection.
    Store OnDisk() {
        engine::Preferences other;
        EXPECT_TRUE(other.Open(dir.path / "prefs.db"));
        return other.Snapshot();
    }
    long long Commits() { return (*prefs)->CommitCount(); }

    // Runs `action`; `during` is hooked to a notification raised half-way through it, where the
    // file must still hold the state before the action. Returns the commits the action made.
    long long Measure(const std::function<void()>& action, engine::Event<>& during) {
        const Store before = OnDisk();
        int checked = 0;
        auto hook = during.Add([&] {
            ++checked;
            EXPECT_EQ(OnDisk(), before) << "part of the action reached the file before its end";
        });
        const long long commits = Commits();
        action();
        during.Remove(hook);
        EXPECT_EQ(checked, 1) << "the half-way notification was not raised";
        return Commits() - commits;
    }
    void OutOfGuesses() {
        for (const auto& w : WrongWords(6)) Guess(w);
        ASSERT_EQ(outOfGuesses, 1);
    }
};

TEST_F(OneSavePerAction, AWinIsOneTransaction) {
    // Row 0 (no stored guesses yet) and row 2 (the session already holds two).
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        for (const auto& w : WrongWords(static_cast<size_t>(row))) Guess(w);
        const int index = round->wordLoader->answerIndex;
        const std::u16string answer = Answer();
        EXPECT_EQ(Measure([&] { Guess(answer); }, game->OnGameWon), 1);
        const Store after = OnDisk();
        EXPECT_EQ(std::get<int>(after.at(WordLoader::ANSWER_INDEX_KEY)), index + 1);
        EXPECT_EQ(after.count(SessionSaveManager::SAVE_KEY), 0u);
        round->StartNewRound();
        EXPECT_EQ(game->currentRow, 0) << "the new round must not open with the last one's guesses";
    }
}

TEST_F(OneSavePerAction, AWrongGuessIsOneTransaction) {
    const long long commits = Commits();
    Guess(WrongWords(1)[0]);
    EXPECT_EQ(Commits() - commits, 1);
}

TEST_F(OneSavePerAction, AConfirmedLossIsOneTransaction) {
    OutOfGuesses();
    const int index = round->wordLoader->answerIndex;
    EXPECT_EQ(Measure([&] { game->ConfirmLoss(); }, game->OnGameLost), 1);
    const Store after = OnDisk();
    EXPECT_EQ(std::get<int>(after.at(WordLoader::ANSWER_INDEX_KEY)), index + 1);
    EXPECT_EQ(after.count(SessionSaveManager::SAVE_KEY), 0u);
}

TEST_F(OneSavePerAction, APaidReviveIsOneTransaction) {
    CurrencyManager* currency = CurrencyManager::Instance.Get();
    currency->Add(CurrencyType::Coin, 100);
    const int coins = currency->Get(CurrencyType::Coin);  // the start-up grant plus 100
    OutOfGuesses();
    // The balance is announced between the spend and the revive.
    EXPECT_EQ(Measure([&] { EXPECT_TRUE(game->ReviveFor(60)); }, currency->OnCurrencyChanged), 1);
    EXPECT_FALSE(game->IsGameOver());
    const Store after = OnDisk();
    EXPECT_EQ(std::get<int>(after.at(CurrencyManager::COIN_KEY)), coins - 60);
    ASSERT_TRUE(Stored());
    EXPECT_TRUE(Stored()->submittedWords.empty());
    prefs->Reopen();
    ASSERT_TRUE(Stored());
    EXPECT_TRUE(Stored()->submittedWords.empty()) << "the guesses of a paid revive stay dropped";
}

TEST_F(OneSavePerAction, AReviveTheBalanceCannotPayForChangesNothing) {
    CurrencyManager* currency = CurrencyManager::Instance.Get();
    currency->Spend(CurrencyType::Coin, currency->Get(CurrencyType::Coin));  // drop the start-up grant
    currency->Add(CurrencyType::Coin, 59);
    OutOfGuesses();
    const Store before = OnDisk();
    const long long commits = Commits();
    EXPECT_FALSE(game->ReviveFor(60));
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(Commits(), commits);
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(Stored()->submittedWords.size(), 6u);
}

}  // namespace
}  // namespace game

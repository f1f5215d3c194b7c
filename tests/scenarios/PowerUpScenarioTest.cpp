// The three power-ups on the real game page, pressed through their top-bar buttons: which
// columns and letters they may pick, what they spend, their messages, the idle pulse and the skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "game/economy/GameStatsManager.h"
#include "game/round/GuessEvaluator.h"
#include "game/round/HintRemoveThreeKeyboard.h"
#include "game/round/HintShowWord.h"
#include "game/round/KeyboardKey.h"
#include "game/round/PopupController.h"
#include "game/round/SkipPowerUp.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using testing::Frames;

// Fixture for the power-up tests. Power-ups are pressed through their top-bar buttons, while
// balances, labels and scene objects are looked up again on each call, so a relaunch in the middle
// of a test leaves no stale pointer here.
class PowerUps : public testing::GamePageScene {
protected:
    static constexpr const char* kBar = "Main/Pages/Game/TopBar/PowerUps/";
    void SetUp() override {
        GamePageScene::SetUp();
        // Seeding after the base set-up gives each test body the same starting point in the random
        // sequence, however many numbers the set-up itself drew.
        engine::Random::InitState(42);
    }
    HintShowWord* WordHint() { return Find(std::string(kBar) + "HintWord")->GetComponent<HintShowWord>(); }
    int Balance(CurrencyType type) { return CurrencyManager::Instance->Get(type); }
    // Sets the balance to exactly `n` instead of adding to it: whatever is held is spent first, so
    // Give(type, 0) empties it. It goes through the currency manager, so tests that count commits
    // take their baseline after calling it.
    void Give(CurrencyType type, int n) {
        CurrencyManager::Instance->Spend(type, Balance(type));
        CurrencyManager::Instance->Add(type, n);
    }
    std::string CountLabel(const char* button) {
        return Find(std::string(kBar) + button + "/Count/Value")->GetComponent<engine::Text>()->GetText();
    }
    void Press(const char* button) { Click(std::string(kBar) + button); }
    // A valid wrong guess with the answer's letter in place in some column, and those columns.
    std::pair<std::u16string, std::set<int>> WordWithACorrect() {
        // Takes the first match in the pool. The answer is skipped because guessing it would end
        // the round, and words the round rejects are skipped because they could not be submitted
        // as a guess.
        for (const auto& w : round->wordLoader->answerWordPool) {
            if (w == Answer() || !round->IsValidWord(w)) continue;
            GuessEvaluator::Results states{};
            GuessEvaluator::Evaluate(w, Answer(), states);
            std::set<int> correct;
            for (int i = 0; i < kWordLength; ++i)
                if (states[static_cast<size_t>(i)] == LetterState::Correct) correct.insert(i);
            // At least one column must match and at least one must not, so the columns expected
            // after this guess are neither the full list nor an empty one.
            if (!correct.empty() && correct.size() < 5) return {w, correct};
        }
        // The function returns a value, so a fatal assertion cannot be used here. The failure is
        // recorded and an empty pair goes back to the caller.
        ADD_FAILURE() << "no word shares a letter in place with the answer";
        return {};
    }
    // A valid wrong guess with no letter in place.
    std::u16string WordWithoutACorrect() {
        for (const auto& w : round->wordLoader->answerWordPool) {
            if (w == Answer() || !round->IsValidWord(w)) continue;
            GuessEvaluator::Results states{};
            GuessEvaluator::Evaluate(w, Answer(), states);
            // Letters that occur elsewhere in the answer are allowed; a word is turned down just
            // for a Correct, since that is the state that removes a column from the hint.
            if (std::none_of(states.begin(), states.end(),
                             [](LetterState s) { return s == LetterState::Correct; }))
                return w;
        }
        ADD_FAILURE() << "no such word";
        return {};
    }
};

// Walks a table of board states and compares the columns the word hint may pick. The guess words
// and their matching columns are worked out once, before the loop, so the expectations depend on
// the answer staying the same from case to case; no case wins a round.
TEST_F(PowerUps, WordHintCandidateColumns) {
    // Plain variables: clang 14 cannot capture structured bindings in the lambdas below.
    const auto found = WordWithACorrect();
    const std::u16string withCorrect = found.first;
    const std::set<int> correctColumns = found.second;
    const std::u16string plain = WordWithoutACorrect();
    std::vector<int> all{0, 1, 2, 3, 4};
    // Builds the expected list in ascending column order, because the comparison below is between
    // vectors and order counts. For example, without({0, 1}) gives {2, 3, 4}.
    auto without = [&](std::set<int> drop) {
        std::vector<int> out;
        for (int i : all)
            if (!drop.count(i)) out.push_back(i);
        return out;
    };
    // `arrange` runs on a fresh round and brings the board to the state under test. The lambdas
    // capture locals of this test by reference, which is fine as they run before it returns.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<int> expected;
    } cases[] = {
        {"empty first row", [] {}, all},
        {"two letters typed", [&] { TypeOnScreen(plain.substr(0, 2)); }, without({0, 1})},
        {"row full of typed letters", [&] { TypeOnScreen(plain); }, {}},
        {"hinted columns",
         [&] {
             // The hints are registered straight with the round, not through the power-up, so the
             // columns must drop out because of the round's own hint state.
             round->RegisterColumnHint(1, Answer()[1]);
             round->RegisterColumnHint(3, Answer()[3]);
         },
         without({1, 3})},
        {"a Correct in the row above", [&] { Guess(withCorrect); }, without(correctColumns)},
        {"a Correct two rows up only",
         [&] {
             // After the second guess the row directly above holds no Correct, so the columns
             // found two rows up become candidates again and the full list is expected.
             Guess(withCorrect);
             Guess(plain);
         },
         all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        round->StartNewRound();
        c.arrange();
        Frames(40);
        // The candidates are compared before Activate runs, because a successful reveal hints a
        // column and so would shorten the list.
        EXPECT_EQ(WordHint()->CandidateColumns(), c.expected);
        EXPECT_EQ(WordHint()->Activate(true), !c.expected.empty());
    }
}

TEST_F(PowerUps, WordHintSpendsOnlyWhenItRevealsAndSavesOnce) {
    // No candidate: the message and nothing spent.
    Give(CurrencyType::HintWord, 2);
    // The word is typed but not submitted. Its five letters fill the row, which leaves no column
    // to hint, so the press must be refused although two units are held.
    TypeOnScreen(WrongWords(1)[0]);
    // Sound counts keep growing through the test, so the check is on the difference around the
    // press.
    const int noMore = Played("no_more");
    Press("HintWord");
    EXPECT_TRUE(MessageShown(HintShowWord::NoCandidateMessage));
    EXPECT_EQ(Played("no_more") - noMore, 1);
    EXPECT_EQ(Balance(CurrencyType::HintWord), 2);
    // Five deletes empty the row, which makes its columns candidates again for the next press.
    for (int i = 0; i < 5; ++i) Click(std::string(kGame) + "/Keyboard/Row3/Back");

    // A reveal: one unit, one column hint with the answer's letter, stored in one commit.
    const long long commits = (*prefs)->CommitCount();
    Press("HintWord");
    EXPECT_EQ(Balance(CurrencyType::HintWord), 1);
    EXPECT_EQ(CountLabel("HintWord"), "1");
    // An absolute count, unlike the differences above: it also proves that the refused press did
    // not play this sound.
    EXPECT_EQ(Played("powerup"), 1);
    ASSERT_EQ(WordHint()->usedHintIndexes.size(), 1u);
    // The test does not assume which column is picked. It reads back the single used index and
    // checks the round, the tile and the stored session against it.
    const int column = *WordHint()->usedHintIndexes.begin();
    EXPECT_TRUE(round->columnHasHint[static_cast<size_t>(column)]);
    EXPECT_EQ(round->columnHintLetter[static_cast<size_t>(column)], Answer()[static_cast<size_t>(column)]);
    EXPECT_TRUE(TileAt(0, column)->HasHint());
    // Spending the unit and saving the hint must share a commit; with two, a kill in between could
    // store one without the other.
    EXPECT_EQ((*prefs)->CommitCount() - commits, 1);
    prefs->Reopen();
    ASSERT_TRUE(Stored());
    EXPECT_TRUE(Stored()->columnHasHint[static_cast<size_t>(column)]);

    // Out of word hints with free columns: the short-balance message, nothing changes.
    Give(CurrencyType::HintWord, 0);
    // One column is hinted and the others are still free, so this refusal can come from nothing
    // but the empty balance.
    Press("HintWord");
    EXPECT_TRUE(MessageShown(HintShowWord::ShortBalanceMessage));
    EXPECT_EQ(WordHint()->usedHintIndexes.size(), 1u);
    // A new round forgets the columns used.
    round->StartNewRound();
    EXPECT_TRUE(WordHint()->usedHintIndexes.empty());
}

TEST_F(PowerUps, KeyboardHintNeverPicksColouredKeysOrAnswerLetters) {
    Guess(WrongWords(1)[0]);
    std::set<char16_t> coloured;
    for (const auto& entry : KeyboardController::Instance->Keys())
        if (entry.second->CurrentState() != LetterState::Neutral) coloured.insert(entry.first);
    // Without at least one coloured key the checks below would pass without proving anything.
    ASSERT_FALSE(coloured.empty());
    // Taken before the press, because the press itself changes which keys are still neutral. The
    // marked keys are later looked up in this list.
    const auto candidates = HintRemoveThreeKeyboard::CandidateLetters();
    for (char16_t c : candidates) {
        EXPECT_EQ(coloured.count(c), 0u);
        EXPECT_EQ(Answer().find(c), std::u16string::npos);
    }
    Give(CurrencyType::HintKeyboard, 1);
    Press("HintKeyboard");
    EXPECT_EQ(Balance(CurrencyType::HintKeyboard), 0);
    int marked = 0;
    // Keys the guess had already coloured are left out, otherwise its own Absent letters would be
    // counted as marks made by the power-up.
    for (const auto& entry : KeyboardController::Instance->Keys())
        if (!coloured.count(entry.first) && entry.second->CurrentState() == LetterState::Absent) {
            ++marked;
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), entry.first), candidates.end());
        }
    EXPECT_EQ(marked, 3);

    // Marks are not stored: a relaunch brings those keys back neutral.
    Relaunch();
    // Counts the Absent keys on the whole keyboard and then those among the guess's letters. The
    // totals match only if no mark survived: with four Absent letters from the guess, three
    // surviving marks would give 7 against 4.
    int absent = 0;
    for (const auto& entry : KeyboardController::Instance->Keys())
        absent += entry.second->CurrentState() == LetterState::Absent;
    int absentFromGuess = 0;
    for (char16_t c : coloured)
        absentFromGuess += KeyboardController::Instance->GetKey(c)->CurrentState() == LetterState::Absent;
    EXPECT_EQ(absent, absentFromGuess);
}

TEST_F(PowerUps, KeyboardHintWithTwoOrNoCandidatesLeft) {
    // Leave exactly two untouched letters outside the answer.
    auto candidates = HintRemoveThreeKeyboard::CandidateLetters();
    // Indexes 0 and 1 are used below, and there must be something beyond them for the loop to
    // colour.
    ASSERT_GT(candidates.size(), 2u);
    // A key that is no longer neutral stops being a candidate. With 20 candidates, indexes 2 to 19
    // are coloured and two remain. Present is used so that an Absent key found afterwards can be
    // put down to the press.
    for (size_t i = 2; i < candidates.size(); ++i)
        KeyboardController::Instance->GetKey(candidates[i])->UpdateState(LetterState::Present);
    Give(CurrencyType::HintKeyboard, 2);
    Press("HintKeyboard");
    // Two marks instead of three still cost one full unit.
    EXPECT_EQ(Balance(CurrencyType::HintKeyboard), 1);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(KeyboardController::Instance->GetKey(candidates[i])->CurrentState(), LetterState::Absent);
    const int noMore = Played("no_more");
    // One unit is left but no candidate is, so the press must give the no-candidate message and
    // keep the unit.
    Press("HintKeyboard");
    EXPECT_TRUE(MessageShown(HintRemoveThreeKeyboard::NoCandidateMessage));
    EXPECT_EQ(Played("no_more") - noMore, 1);
    EXPECT_EQ(Balance(CurrencyType::HintKeyboard), 1);
    // Short balance with candidates: its own message.
    round->StartNewRound();
    Give(CurrencyType::HintKeyboard, 0);
    Press("HintKeyboard");
    EXPECT_TRUE(MessageShown(HintRemoveThreeKeyboard::ShortBalanceMessage));
}

TEST_F(PowerUps, ASkipShowsTheAnswerCountsNothingAndLeadsToTheNextAnswer) {
    // Gives the skip a stored session to clear; without a guess the check that nothing is stored
    // would show less.
    Guess(WrongWords(1)[0]);
    const std::u16string answer = Answer();
    const int index = round->wordLoader->answerIndex;
    // Held by value, so the later comparison is with the statistics as they were before the skip
    // and not with the live object.
    const GameStats stats = game->statsManager->GetStats();
    const int coins = CurrencyManager::Instance->Get(CurrencyType::Coin);
    Give(CurrencyType::Skip, 1);
    const long long commits = (*prefs)->CommitCount();
    Press("Skip");
    EXPECT_EQ((*prefs)->CommitCount() - commits, 1) << "spend, advance and cleared session in one save";
    EXPECT_EQ(Balance(CurrencyType::Skip), 0);
    EXPECT_TRUE(PopupController::Instance->IsShowing());
    // The sentence is built from the answer saved before the press, since the skip has already
    // moved the stored position on by the time the popup is read.
    EXPECT_EQ(PopupController::Instance->popupMessageText->GetText(),
              PopupController::Sentence(PopupController::SkipText, answer));
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(won + lost, 0);
    EXPECT_EQ(game->statsManager->GetStats(), stats);
    EXPECT_EQ(CurrencyManager::Instance->Get(CurrencyType::Coin), coins);
    EXPECT_FALSE(Stored());
    // The board under the popup takes no letters, typed or pressed.
    engine::Input::QueueTyped(u"ب");
    // Queued text is read during a frame, so one must pass before the column is checked.
    Frames(1);
    Click(KeyPath(u'ب'));
    EXPECT_EQ(game->currentCol, 0);

    Click(std::string(kGame) + "/RoundEndPopup/Panel/Next");
    Frames(20);
    // `index` was read before the skip, so the next answer is one further on in the pool. The win
    // test in the round-end scenarios reads its index after the advance and adds nothing.
    EXPECT_EQ(Answer(), round->wordLoader->answerWordPool[static_cast<size_t>(index + 1)]);
    EXPECT_EQ(game->currentRow, 0);
    EXPECT_EQ(TileText(0, 0), "");

    // No skips left: the message with its leading space.
    Press("Skip");
    EXPECT_TRUE(MessageShown(SkipPowerUp::ShortBalanceMessage));
    EXPECT_FALSE(PopupController::Instance->IsShowing());
}

TEST_F(PowerUps, NothingHappensAfterAWinOrDuringTheRetryOffer) {
    Give(CurrencyType::HintWord, 3);
    Give(CurrencyType::HintKeyboard, 3);
    Give(CurrencyType::Skip, 3);
    // Calls Use directly instead of clicking, so a blocker or popup lying over the buttons cannot
    // hide a mistake: the power-ups themselves have to refuse.
    auto pressAll = [&] {
        WordHint()->Use();
        Find(std::string(kBar) + "HintKeyboard")->GetComponent<HintRemoveThreeKeyboard>()->Use();
        Find(std::string(kBar) + "Skip")->GetComponent<SkipPowerUp>()->Use();
    };
    Guess(Answer());
    pressAll();
    // Four seconds at 60 frames each, enough for the score show of a first-row win, which opens
    // its popup after 3.5 seconds.
    Frames(4 * 60);
    Click(std::string(kGame) + "/RoundEndPopup/Panel/Next");
    Frames(20);
    OutOfGuesses();
    pressAll();
    // Each balance started at 3 and two rounds of presses were made, one after the win and one
    // during the offer, so any spend in either shows here.
    EXPECT_EQ(Balance(CurrencyType::HintWord), 3);
    EXPECT_EQ(Balance(CurrencyType::HintKeyboard), 3);
    EXPECT_EQ(Balance(CurrencyType::Skip), 3);
}

TEST_F(PowerUps, TheWordHintPulsesAfterThirtyIdleSecondsUntilAKeyPress) {
    // The two waits stand a second on each side of the limit: 29 s must not start the pulse, 31 s
    // must.
    Frames(29 * 60);
    EXPECT_FALSE(WordHint()->isIdleAnimPlaying);
    Frames(2 * 60);
    EXPECT_TRUE(WordHint()->isIdleAnimPlaying);
    float largest = 0;
    // The scale rises and falls, so a single reading could land near 1. The largest value over 120
    // frames, two seconds, is kept instead.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        largest =
            std::max(largest, engine::RectTransform::Of(WordHint()->GetGameObject())->GetLocalScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "it beats";
    Click(KeyPath(u'ب'));
    Frames(1);
    EXPECT_FALSE(WordHint()->isIdleAnimPlaying);
    // Exact equality is intended: stopping in mid-beat must put the scale back to 1, not leave the
    // button slightly enlarged.
    EXPECT_EQ(engine::RectTransform::Of(WordHint()->GetGameObject())->GetLocalScale().x, 1.f);
    // A round over stops it too.
    Frames(31 * 60);
    ASSERT_TRUE(WordHint()->isIdleAnimPlaying);
    // Deletes the letter typed above, so that the wrong guesses which follow start on an empty
    // row.
    Click(std::string(kGame) + "/Keyboard/Row3/Back");
    OutOfGuesses();
    Frames(1);
    EXPECT_FALSE(WordHint()->isIdleAnimPlaying);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The top bar's groups, the board and the keyboard never overlap, at both phone sizes.
class TopBarLayout : public testing::GamePageScene {
protected:
    // Corners 0 and 2 are diagonal opposites, so their difference gives the width and height.
    engine::Rect RectOf(const std::string& path) {
        engine::Vector2 c[4];
        engine::RectTransform::Of(Find(path))->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // The comparisons are strict, so rectangles that merely touch do not overlap: one spanning 0
    // to 10 and another starting at 10 pass.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

TEST_F(TopBarLayout, PowerUpsScoresCountersBoardAndKeyboardStayApart) {
    for (auto size : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(size.first);
        engine::Canvas::SetScreenSize(size.first, size.second);
        // The layout must be recomputed after the size change and before any corner is read, or
        // the rectangles would still belong to the previous size.
        engine::EventSystem::UpdateLayout();
        const std::string bar = std::string(kGame) + "/TopBar/";
        const std::vector<std::string> parts = {bar + "Currencies",
                                                bar + "Scores",
                                                bar + "PowerUps/HintWord",
                                                bar + "PowerUps/HintKeyboard",
                                                bar + "PowerUps/Skip",
                                                std::string(kGame) + "/Board",
                                                std::string(kGame) + "/Keyboard/Row1"};
        const engine::Vector2 canvas = engine::Canvas::Size();
        for (size_t i = 0; i < parts.size(); ++i) {
            const engine::Rect a = RectOf(parts[i]);
            EXPECT_GE(a.x, 0) << parts[i];
            EXPECT_LE(a.x + a.width, canvas.x) << parts[i];
            EXPECT_LE(a.y + a.height, canvas.y) << parts[i];
            // Starting at i + 1 compares each pair once and never a part with itself; seven parts
            // make 21 pairs.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(a, RectOf(parts[j]))) << parts[i] << " and " << parts[j];
        }
    }
}

}  // namespace
}  // namespace game

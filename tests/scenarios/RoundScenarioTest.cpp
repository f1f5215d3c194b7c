// Whole rounds on the real game page, pressed through the on-screen keys.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "game/round/KeyboardKey.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using testing::Frames;

// Plays guesses through the fixture's key presses, then compares three views of the same round:
// the row, column and game-over state in game, the look of the tiles and keys, and the session
// read back through Stored. Keys take their state as soon as a guess is submitted while tiles wait
// for their flip, so tests run frames before reading tile states. Relaunch tests copy what they
// need first, then check that the rebuilt page matches. A last fixture supplies an answer list
// with nothing usable in it, to check how a round is refused.
class RoundScenario : public testing::GamePageScene {};

std::string RowOf(const std::u16string& word) {
    return WordText::ToUtf8(word);
}

TEST_F(RoundScenario, EveryLetterOfTheListsHasAKeyAndTheBoardReadsRightToLeft) {
    // Both lists feed one set, so a letter shared by many words is looked up once and a letter
    // found only among the answers is still covered.
    std::set<char16_t> letters;
    for (const auto& w : round->wordLoader->validWordSet) letters.insert(w.begin(), w.end());
    for (const auto& w : round->wordLoader->answerWordPool) letters.insert(w.begin(), w.end());
    for (char16_t c : letters) {
        EXPECT_NE(KeyboardController::Instance->GetKey(c), nullptr) << RowOf(std::u16string(1, c));
        KeyPath(c);
    }
    // The corners read below come from the layout, so it has to be up to date before the first one
    // is taken.
    engine::EventSystem::UpdateLayout();
    engine::Vector2 first[4], last[4];
    // Corner 0 is used as bottom left, 1 as top left and 2 as top right. The test asks for the
    // left edge of column 0 to lie beyond the right edge of column 4.
    engine::RectTransform::Of(Find(std::string(kGame) + "/Board/Tile0_0"))->GetWorldCorners(first);
    engine::RectTransform::Of(Find(std::string(kGame) + "/Board/Tile0_4"))->GetWorldCorners(last);
    EXPECT_GT(first[0].x, last[2].x) << "column 0 is at the right";
    // Every key lies inside the canvas and no two keys overlap.
    std::vector<engine::Rect> rects;
    for (const char* row : {"Row1", "Row2", "Row3"}) {
        engine::GameObject* r = Find(std::string(kGame) + "/Keyboard/" + row);
        for (size_t i = 0; i < r->GetChildCount(); ++i) {
            engine::Vector2 c[4];
            engine::RectTransform::Of(r->GetChild(i))->GetWorldCorners(c);
            EXPECT_GE(c[0].x, 0);
            EXPECT_LE(c[2].x, engine::Canvas::Size().x);
            EXPECT_GE(c[0].y, 0);
            // Each key is compared with the ones before it, so a pair is tested once. Half a unit
            // of overlap is allowed for rounding: with a neighbour ending at x = 100, a key
            // starting at 99.6 passes and one starting at 99.4 in the same row fails.
            for (const auto& o : rects)
                EXPECT_FALSE(c[0].x < o.x + o.width - 0.5f && o.x < c[2].x - 0.5f &&
                             c[0].y < o.y + o.height - 0.5f && o.y < c[2].y - 0.5f)
                    << row << " key " << r->GetChild(i)->GetName();
            // Added only after the comparison, or the key would be found to overlap itself.
            rects.push_back({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
        }
    }
    // The board sits above the keyboard.
    engine::Vector2 bottomRow[4], topKey[4];
    // The lowest tile row's bottom edge is held against the top edge of the first key row, the two
    // edges that would meet first.
    engine::RectTransform::Of(Find(std::string(kGame) + "/Board/Tile5_0"))->GetWorldCorners(bottomRow);
    engine::RectTransform::Of(Find(std::string(kGame) + "/Keyboard/Row1"))->GetWorldCorners(topKey);
    EXPECT_GT(bottomRow[0].y, topKey[1].y);
}

TEST_F(RoundScenario, TypingShowsLettersAndTheSubmitKeyLook) {
    const auto wrong = WrongWords(1)[0];
    // Four of five letters leave the row unfinished, so the submit key stays gray; the fifth
    // letter of a listed word turns it blue.
    TypeOnScreen(wrong.substr(0, 4));
    EXPECT_EQ(TileText(0, 3), WordText::ToUtf8(wrong.substr(3, 1)));
    EXPECT_EQ(EnterSprite(), engine::Sprite::Get("key_gray"));
    Click(KeyPath(wrong[4]));
    EXPECT_EQ(EnterSprite(), engine::Sprite::Get("key_blue"));
    Click(KeyPath(u'ب'));  // a sixth letter is ignored
    EXPECT_EQ(game->currentCol, 5);
    Click(std::string(kGame) + "/Keyboard/Row3/Back");
    EXPECT_EQ(TileText(0, 4), "");
    Click(KeyPath(u'ظ'));
    // The four letters plus this one could happen to form a listed word, and then red would be the
    // wrong look to expect.
    if (!round->IsValidWord(wrong.substr(0, 4) + u"ظ")) {
        EXPECT_EQ(EnterSprite(), engine::Sprite::Get("key_red"));
    }
    // Five letters are on the row, so the sixth press meets an empty one and the column must stop
    // at 0 instead of going negative.
    for (int i = 0; i < 6; ++i) Click(std::string(kGame) + "/Keyboard/Row3/Back");
    EXPECT_EQ(game->currentCol, 0);
    Submit();  // a short guess is ignored
    // An unfinished row is not the same as a refused word: it must not raise the invalid-word
    // event at all.
    EXPECT_EQ(invalid, 0);
    EXPECT_EQ(game->currentRow, 0);
}

TEST_F(RoundScenario, InvalidWordIsRefusedEmptiesTheRowAndStoresNothing) {
    // The row is full, so this submission does reach the word check, unlike a short guess.
    Guess(u"ببببب");
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(game->currentRow, 0);
    EXPECT_EQ(game->currentCol, 0);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(TileText(0, c), "");
    EXPECT_FALSE(Stored());
    EXPECT_EQ(EnterSprite(), engine::Sprite::Get("key_gray"));
}

TEST_F(RoundScenario, CheatWordGivesTenWordHintsEachTimeAndUsesNoRow) {
    const std::u16string cheat(GameManager::CheatCode);
    // The cheat has to be outside the word list; otherwise the blue key and the unused row below
    // would not show that it is treated specially.
    ASSERT_FALSE(round->IsValidWord(cheat));
    TypeOnScreen(cheat);
    EXPECT_EQ(EnterSprite(), engine::Sprite::Get("key_blue"));
    Submit();
    EXPECT_EQ(CurrencyManager::Instance->Get(CurrencyType::HintWord), 10);
    Guess(cheat);
    // 20 shows that the second use adds another ten, where a one-time gift or a plain set to ten
    // would leave 10.
    EXPECT_EQ(CurrencyManager::Instance->Get(CurrencyType::HintWord), 20);
    EXPECT_EQ(invalid, 0);
    EXPECT_EQ(game->currentRow, 0);
    EXPECT_EQ(TileText(0, 0), "");
    EXPECT_FALSE(Stored());
}

TEST_F(RoundScenario, WinOnTheFirstRow) {
    const std::u16string answer = Answer();
    // Read before the guess, because winning moves the stored index on by one.
    const int indexBefore = round->wordLoader->answerIndex;
    Guess(answer);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(wonOnRow, 0);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_FALSE((*prefs)->HasKey(SessionSaveManager::SAVE_KEY))
        << "written and cleared in the same submission";
    // Reopening makes the next read come from what was saved and not from values still held in
    // memory.
    prefs->Reopen();
    EXPECT_EQ((*prefs)->GetInt(WordLoader::ANSWER_INDEX_KEY), indexBefore + 1);
    // Keys are coloured at once, the tiles once they have flipped.
    EXPECT_EQ(KeyboardController::Instance->GetKey(answer[0])->CurrentState(), LetterState::Correct);
    EXPECT_EQ(EnterSprite(), engine::Sprite::Get("key_blue")) << "a win keeps the ready look";
    Frames(40);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(TileAt(0, c)->CurrentState, LetterState::Correct);
        // A finished flip must leave the tile facing forward with no rotation left over.
        EXPECT_EQ(TileAt(0, c)->GetComponent<engine::RectTransform>()->GetLocalRotation(),
                  engine::Quaternion::Identity());
    }
    // Presses after the win do nothing.
    Click(KeyPath(answer[0]));
    EXPECT_EQ(game->currentCol, 5) << "the winning row stays as it was";
    EXPECT_EQ(TileText(1, 0), "");
    // The next round has the next answer.
    round->StartNewRound();
    EXPECT_FALSE(game->IsGameOver());
    // With indexBefore at 0 this is entry 1 of the pool. The pool must hold an entry after the
    // current one, as the index is not wrapped here.
    EXPECT_EQ(Answer(), round->wordLoader->answerWordPool[static_cast<size_t>(indexBefore + 1)]);
    EXPECT_EQ(KeyboardController::Instance->GetKey(answer[0])->CurrentState(), LetterState::Neutral);
}

TEST_F(RoundScenario, WinOnTheLastRow) {
    // Five wrong words fill rows 0 to 4 and leave row 5 as the last chance.
    const auto wrong = WrongWords(5);
    for (const auto& w : wrong) Guess(w);
    EXPECT_EQ(game->currentRow, 5);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->submittedWords, wrong);
    Guess(Answer());
    EXPECT_EQ(won, 1);
    EXPECT_EQ(wonOnRow, 5);
    // The winning guess also fills the board, so the win has to take precedence over running out
    // of guesses.
    EXPECT_EQ(outOfGuesses, 0);
    EXPECT_FALSE(Stored());
}

TEST_F(RoundScenario, SixWrongGuessesThenRelaunchRestoresTheRowsAndAsksAgain) {
    const auto wrong = WrongWords(6);
    for (const auto& w : wrong) Guess(w);
    EXPECT_EQ(outOfGuesses, 1);
    // Rows count from 0 to 5, so 6 means one past the last row; currentRow holds the same value
    // after the relaunch.
    EXPECT_EQ(outOfGuessesRow, 6);
    EXPECT_TRUE(game->IsGameOver());
    // Unlike a win, a full board keeps its session, which the relaunch needs to rebuild the rows
    // and raise the retry offer again.
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->submittedWords.size(), 6u);
    Frames(40);
    // States are stored row after row, so row 2, column 3 is entry 2 * 5 + 3 = 13. They are copied
    // as values to outlast the relaunch.
    std::vector<LetterState> shown;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) shown.push_back(TileAt(r, c)->CurrentState);
    const std::u16string answer = Answer();

    Relaunch();
    EXPECT_EQ(Answer(), answer);
    EXPECT_EQ(outOfGuesses, 1) << "a restored full board raises it again";
    EXPECT_EQ(game->currentRow, 6);
    EXPECT_TRUE(game->IsGameOver());
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(TileText(r, c),
                      WordText::ToUtf8(wrong[static_cast<size_t>(r)].substr(static_cast<size_t>(c), 1)));
            EXPECT_EQ(TileAt(r, c)->CurrentState, shown[static_cast<size_t>(r * 5 + c)]);
        }
}

TEST_F(RoundScenario, RelaunchMidRoundRebuildsTheRowsAndTheKeys) {
    const auto wrong = WrongWords(2);
    Guess(wrong[0]);
    Guess(wrong[1]);
    TypeOnScreen(wrong[0].substr(0, 2));  // typed but not submitted: not kept
    Frames(40);
    // The state is copied now, and the key itself is looked up afresh after the relaunch.
    const LetterState key0 = KeyboardController::Instance->GetKey(wrong[0][0])->CurrentState();
    const std::u16string answer = Answer();

    Relaunch();
    EXPECT_EQ(Answer(), answer);
    EXPECT_EQ(game->currentRow, 2);
    EXPECT_EQ(game->currentCol, 0);
    EXPECT_FALSE(game->IsGameOver());
    // Two used rows are not a full board, so restoring them must not raise the retry offer.
    EXPECT_EQ(outOfGuesses, 0);
    EXPECT_EQ(TileText(1, 4), WordText::ToUtf8(wrong[1].substr(4, 1)));
    EXPECT_EQ(TileText(2, 0), "");
    EXPECT_NE(TileAt(1, 4)->CurrentState, LetterState::Neutral);
    EXPECT_EQ(KeyboardController::Instance->GetKey(wrong[0][0])->CurrentState(), key0);
    // The round goes on from row 2.
    Guess(answer);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(wonOnRow, 2);
}

TEST_F(RoundScenario, ReviveKeepsAnswerAndHintsAndDropsTheStoredGuesses) {
    // A hint registered on row 2 shows there at once and in each later row.
    const auto wrong = WrongWords(6);
    Guess(wrong[0]);
    Guess(wrong[1]);
    const char16_t hinted = Answer()[3];
    // Two guesses are in, so row 2 is the current one: it gets the hint, while row 1, already
    // played, does not.
    round->RegisterColumnHint(3, hinted);
    SessionSaveManager::SaveHintsOnly();
    EXPECT_TRUE(TileAt(2, 3)->HasHint());
    EXPECT_FALSE(TileAt(1, 3)->HasHint());
    // Starts at 2 because the first two words are already on the board; these four fill rows 2 to
    // 5.
    for (size_t i = 2; i < 6; ++i) Guess(wrong[i]);
    EXPECT_EQ(outOfGuesses, 1);
    const std::u16string answer = Answer();

    game->RevivePlayer();
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(game->currentRow, 0);
    EXPECT_EQ(Answer(), answer);
    // Rows 0 and 1 had been played before the hint was registered. With the round back at row 0,
    // column 3 shows it in all six rows, and letters and colours are gone.
    for (int r = 0; r < 6; ++r) {
        EXPECT_TRUE(TileAt(r, 3)->HasHint()) << r;
        EXPECT_EQ(TileAt(r, 3)->hintText->GetText(), WordText::ToUtf8(std::u16string(1, hinted)));
        EXPECT_EQ(TileText(r, 0), "");
        EXPECT_EQ(TileAt(r, 0)->CurrentState, LetterState::Neutral);
    }
    for (const auto& entry : KeyboardController::Instance->Keys())
        EXPECT_EQ(entry.second->CurrentState(), LetterState::Neutral);
    // The session is kept, not cleared: its guess list is empty but the hint for column 3 is still
    // in it.
    ASSERT_TRUE(Stored());
    EXPECT_TRUE(Stored()->submittedWords.empty());
    EXPECT_TRUE(Stored()->columnHasHint[3]);
    EXPECT_EQ(Stored()->columnHintLetter[3], hinted);
    Frames(40);  // flips started before the revive leave the emptied board alone
    EXPECT_EQ(TileAt(5, 0)->CurrentState, LetterState::Neutral);

    // A relaunch now restores the hint on row 0 of the same answer.
    Relaunch();
    EXPECT_EQ(Answer(), answer);
    EXPECT_EQ(game->currentRow, 0);
    EXPECT_TRUE(TileAt(0, 3)->HasHint());
    Guess(answer);
    EXPECT_EQ(wonOnRow, 0);
}

TEST_F(RoundScenario, ConfirmLossAdvancesTheAnswerAndClearsTheSession) {
    for (const auto& w : WrongWords(6)) Guess(w);
    Relaunch();  // the loss is confirmed after a relaunch, from the retry offer raised again
    EXPECT_EQ(outOfGuesses, 1);
    // Taken before ConfirmLoss, which moves the index on; the running out of guesses alone has not
    // done so.
    const int index = round->wordLoader->answerIndex;
    game->ConfirmLoss();
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_FALSE(Stored());
    prefs->Reopen();
    EXPECT_EQ((*prefs)->GetInt(WordLoader::ANSWER_INDEX_KEY), index + 1);
    EXPECT_FALSE((*prefs)->HasKey(SessionSaveManager::SAVE_KEY));
}

TEST_F(RoundScenario, PhysicalKeyboardPlaysTheSameRound) {
    // The carriage return submits. The whole word and the submit are queued together, so one frame
    // must work through them in order.
    engine::Input::QueueTyped(Answer() + u"\r");
    Frames(1);
    EXPECT_EQ(won, 1);
}

// Supplies its own answer list. The file and its search root have to be in place before the base
// SetUp brings up the page, and the root is removed after the base TearDown so that later tests
// find the usual list.
class NoAnswers : public testing::GamePageScene {
protected:
    void SetUp() override {
        // An empty line, a line of spaces and a word of three letters, too short for five columns:
        // none gives an answer.
        dir.Write("words/answers.txt", "\n  \nabc\n");
        engine::Assets::AddSearchRoot(dir.path);
        GamePageScene::SetUp();
    }
    void TearDown() override {
        GamePageScene::TearDown();
        engine::Assets::ClearExtraRoots();
    }
};

TEST_F(NoAnswers, RoundIsRefusedWithAMessageAndTheKeysDoNothing) {
    // Opened before the round is started, so that the error logged by the refusal is caught.
    testing::LogCapture log;
    round->StartNewRound();
    EXPECT_GE(log.Count(engine::Log::Level::Error), 1);
    engine::GameObject* message = Find(std::string(kGame) + "/Message");
    EXPECT_TRUE(message->IsActiveInHierarchy());
    EXPECT_EQ(Find(std::string(kGame) + "/Message/Text")->GetComponent<engine::Text>()->GetText(),
              RoundController::NoWordsMessage);
    // A refused round counts as over, the same state in which key presses are ignored after a win.
    EXPECT_TRUE(game->IsGameOver());
    // Both ways in are tried, the on-screen key and typed input, since either could start filling
    // a row.
    Click(KeyPath(u'ب'));
    engine::Input::QueueTyped(u"ب\r");
    Frames(1);
    EXPECT_EQ(TileText(0, 0), "");
    EXPECT_FALSE(Stored());
}

}  // namespace
}  // namespace game

// Column hints on the real game page: shown in every row after a revive, and a stored hint
// without its letter counts as no hint.
#include <gtest/gtest.h>

#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using testing::Frames;

class ColumnHints : public testing::GamePageScene {
protected:
    // What the renderer draws: the label's object is active up the tree, the label enabled,
    // not transparent, with text.
    static bool Drawn(const engine::Text* label) {
        return label && label->IsActiveAndEnabled() && label->GetColor().a > 0 && !label->GetText().empty();
    }
};

TEST_F(ColumnHints, HintedLettersAreDrawnInEveryRowAfterTypingOverThem) {
    const char16_t hinted = Answer()[1];
    round->RegisterColumnHint(1, hinted);
    SessionSaveManager::SaveHintsOnly();
    ASSERT_TRUE(Drawn(TileAt(0, 1)->hintText.Get()));
    // Every row's hinted cell is typed over by a wrong guess.
    for (const auto& w : WrongWords(6)) Guess(w);
    ASSERT_EQ(outOfGuesses, 1);
    Frames(40);

    game->RevivePlayer();
    Frames(1);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(TileAt(r, 1)->HasHint());
        EXPECT_TRUE(Drawn(TileAt(r, 1)->hintText.Get()));
        EXPECT_FALSE(Drawn(TileAt(r, 0)->hintText.Get()));
    }
    // Typing over it hides it again and deleting brings it back, on any row.
    Click(KeyPath(WrongWords(1)[0][0]));
    Click(KeyPath(WrongWords(1)[0][1]));
    EXPECT_FALSE(Drawn(TileAt(0, 1)->hintText.Get()));
    Click(std::string(kGame) + "/Keyboard/Row3/Back");
    EXPECT_TRUE(Drawn(TileAt(0, 1)->hintText.Get()));

    // A relaunch into the revived round draws the hint on its first row.
    Relaunch();
    EXPECT_EQ(game->currentRow, 0);
    EXPECT_TRUE(Drawn(TileAt(0, 1)->hintText.Get()));
}

TEST_F(ColumnHints, AStoredHintWithoutItsLetterIsNoHint) {
    // Column 0 is flagged without a usable letter in each stored form; column 1 holds "ب".
    struct Case {
        const char* json;
        bool column1;
    } cases[] = {
        {R"({"submittedWords":[],"columnHasHint":[true,true,false,false,false],"columnHintLetter":[0,1576,0,0,0]})",
         true},
        {R"({"columnHasHint":[true,true,false,false,false],"columnHintLetter":["","ب",0,0,0]})", true},
        {R"({"columnHasHint":[true,true,false,false,false],"columnHintLetter":["بب","ب",null,0,0]})", true},
        {R"({"columnHasHint":[true,true,false,false,false]})", false},
        {R"({"columnHasHint":[true,true,false,false,false],"columnHintLetter":[0,0,0,0]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        (*prefs)->SetString(SessionSaveManager::SAVE_KEY, c.json);
        (*prefs)->Save();
        testing::LogCapture log;
        Relaunch();
        EXPECT_GE(log.Count(engine::Log::Level::Warning), 1);
        EXPECT_FALSE(round->columnHasHint[0]);
        EXPECT_FALSE(TileAt(0, 0)->HasHint());
        EXPECT_FALSE(Drawn(TileAt(0, 0)->hintText.Get()));
        EXPECT_EQ(round->columnHasHint[1], c.column1);
        EXPECT_EQ(Drawn(TileAt(0, 1)->hintText.Get()), c.column1);
        if (c.column1) {
            EXPECT_EQ(TileAt(0, 1)->hintText->GetText(), "ب");
        }
        // The next save writes the repaired hints.
        Guess(WrongWords(1)[0]);
        ASSERT_TRUE(Stored());
        EXPECT_FALSE(Stored()->columnHasHint[0]);
        EXPECT_EQ(Stored()->columnHasHint[1], c.column1);
        EXPECT_FALSE(TileAt(1, 0)->HasHint());
        SessionSaveManager::ClearSession();
    }
}

TEST_F(ColumnHints, AHintWithoutALetterIsRefused) {
    testing::LogCapture log;
    round->RegisterColumnHint(2, u'\0');
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1);
    EXPECT_FALSE(round->columnHasHint[2]);
    EXPECT_FALSE(TileAt(0, 2)->HasHint());
}

}  // namespace
}  // namespace game

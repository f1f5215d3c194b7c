// Column hints after a revive, on the real game page: every row shows the hinted letters.
#include <gtest/gtest.h>

#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using testing::Frames;

class ReviveHints : public testing::GamePageScene {
protected:
    // What the renderer draws: the label's object is active up the tree, the label enabled,
    // not transparent, with text.
    static bool Drawn(const engine::Text* label) {
        return label && label->IsActiveAndEnabled() && label->GetColor().a > 0 && !label->GetText().empty();
    }
};

TEST_F(ReviveHints, HintedLettersAreDrawnInEveryRowAfterTypingOverThem) {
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

}  // namespace
}  // namespace game

// A game shipped with an empty valid-word list: every guess is refused, and the log says why.
#include <gtest/gtest.h>

#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

class EmptyValidList : public testing::GamePageScene {
protected:
    void SetUp() override {
        dir.Write("words/valid.txt", "\nabc\n");
        engine::Assets::AddSearchRoot(dir.path);
        GamePageScene::SetUp();
    }
    void TearDown() override {
        GamePageScene::TearDown();
        engine::Assets::ClearExtraRoots();
    }
};

TEST_F(EmptyValidList, EveryGuessIsRefusedWithOneLoggedError) {
    ASSERT_TRUE(round->wordLoader->validWordSet.empty());
    ASSERT_FALSE(Answer().empty());
    testing::LogCapture log;
    TypeOnScreen(Answer());  // typing alone reports nothing
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
    Submit();
    Guess(Answer());
    EXPECT_EQ(invalid, 2);
    EXPECT_EQ(won, 0);
    EXPECT_EQ(game->currentRow, 0);
    EXPECT_FALSE(Stored());
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1) << "once, not on every guess";
}

}  // namespace
}  // namespace game

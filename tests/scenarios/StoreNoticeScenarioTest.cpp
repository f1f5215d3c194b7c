// The player is told once when progress stops being kept: saves refused by the real store file
// in the middle of a round, and a problem the store reported before the main scene existed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "GamePageFixture.h"
#include "engine/prefs/StoreHealth.h"
#include "game/shell/StoreNotice.h"

namespace game::testing {
namespace {

using engine::StoreHealth;
using engine::StoreProblem;

class StoreNoticeScene : public GamePageScene {
protected:
    void SetUp() override {
        StoreHealth::Reset();
        GamePageScene::SetUp();
    }
    void TearDown() override {
        GamePageScene::TearDown();
        StoreHealth::Reset();
    }
    // Runs SQL on the store file through a connection of its own, as another program would.
    void RunSql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((*prefs)->FilePath().string().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << msg;
    }
    // Message popups on screen reading `text`.
    static int Showing(const std::string& text) {
        int n = 0;
        for (engine::GameObject* popup : engine::World::FindAllByPath("Main/MessagePopups/MessagePopup"))
            if (popup->IsActiveInHierarchy())
                if (auto* label = popup->Find("Text")->GetComponent<engine::Text>();
                    label && label->GetText() == text)
                    ++n;
        return n;
    }
    static int AnyShowing() {
        int n = 0;
        for (engine::GameObject* popup : engine::World::FindAllByPath("Main/MessagePopups/MessagePopup"))
            n += popup->IsActiveInHierarchy();
        return n;
    }
};

TEST_F(StoreNoticeScene, SavesThatKeepFailingAreSaidOnceOnScreen) {
    const auto words = WrongWords(5);
    RunSql("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Guess(words[0]);
    Frames(1);
    EXPECT_EQ(AnyShowing(), 0) << "one failed save may be a passing lock";
    Guess(words[1]);
    Frames(1);
    EXPECT_EQ(Showing(StoreNotice::SavesFailingMessage), 1);
    EXPECT_EQ(StoreHealth::Current(), std::vector<StoreProblem>{StoreProblem::SavesFailing});

    // More failures, before and after the message has faded: nothing more is said.
    Guess(words[2]);
    Frames(1);
    EXPECT_EQ(Showing(StoreNotice::SavesFailingMessage), 1);
    Frames(6 * 60);
    EXPECT_EQ(AnyShowing(), 0);
    Guess(words[3]);
    Frames(60);
    EXPECT_EQ(AnyShowing(), 0);

    // The store takes saves again: the pending changes reach the file.
    RunSql("DROP TRIGGER refuse;");
    Guess(words[4]);
    EXPECT_TRUE(StoreHealth::Current().empty());
    Relaunch();
    EXPECT_EQ(game->currentRow, 5) << "the guesses of the failed saves were kept and written";
}

TEST_F(StoreNoticeScene, AProblemFromBeforeTheSceneIsShownWhenItStartsAndAnotherTabsIsLeftToItsPopup) {
    StoreHealth::Report(StoreProblem::OpenElsewhere);
    StoreHealth::Report(StoreProblem::StorageDenied);
    Relaunch(false);  // the other tab's popup covers the page until it is answered
    EXPECT_EQ(Showing(StoreNotice::StorageDeniedMessage), 1);
    EXPECT_EQ(AnyShowing(), 1);
    Frames(6 * 60);
    EXPECT_EQ(AnyShowing(), 0);

    // Reported again (the tab lost and regained it): this scene has said it already.
    StoreHealth::Resolved(StoreProblem::StorageDenied);
    StoreHealth::Report(StoreProblem::StorageDenied);
    Frames(1);
    EXPECT_EQ(AnyShowing(), 0);

    // A full store later in the same run has its own message.
    StoreHealth::Report(StoreProblem::StorageFull);
    Frames(1);
    EXPECT_EQ(Showing(StoreNotice::StorageFullMessage), 1);
}

}  // namespace
}  // namespace game::testing

// The popup of a browser tab that does not own the store, in the real main scene: raised by the
// store's report (before the scene or during it), answered only by its button.
#include <gtest/gtest.h>

#include "GamePageFixture.h"
#include "engine/prefs/StoreHealth.h"
#include "engine/ui/Button.h"
#include "engine/ui/RtlText.h"
#include "game/services/PopupRegistry.h"
#include "game/shell/OpenElsewherePopup.h"

namespace game::testing {
namespace {

constexpr const char* kPopup = "Main/Popups/OpenElsewhere";

class OpenElsewhereScene : public GamePageScene {
protected:
    void TearDown() override {
        engine::StoreHealth::Reset();
        GamePageScene::TearDown();
    }
    bool Shown() { return Find(kPopup)->IsActiveInHierarchy() && !PopupRegistry::Paths().empty(); }
    engine::Button* TakeOver() {
        return Find(std::string(kPopup) + "/Panel/TakeOver")->GetComponent<engine::Button>();
    }
};

TEST_F(OpenElsewhereScene, TheReportOpensItAndTheBackKeyCannotCloseIt) {
    EXPECT_FALSE(Find(kPopup)->IsActiveInHierarchy());
    engine::StoreHealth::Report(engine::StoreProblem::StorageFull);
    Frames(kSlideFrames);
    EXPECT_FALSE(Find(kPopup)->IsActiveInHierarchy()) << "another problem opened it";

    engine::StoreHealth::Report(engine::StoreProblem::OpenElsewhere);
    Frames(kSlideFrames);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(PopupRegistry::Paths().back(), kPopup);
    EXPECT_EQ(Find(std::string(kPopup) + "/Panel/Title")->GetComponent<engine::RtlText>()->GetText(),
              OpenElsewherePopup::TitleText);
    for (int i = 0; i < 3; ++i) {
        engine::Input::QueueBack();
        Frames(kSlideFrames);
    }
    EXPECT_TRUE(Shown()) << "the back key closed it";
    EXPECT_EQ(PopupRegistry::Paths().back(), kPopup);
    EXPECT_EQ(Find(kGame)->IsActiveInHierarchy(), true) << "the back key left the page under it";
}

TEST_F(OpenElsewhereScene, AReportFromBeforeTheSceneOpensItAtOnce) {
    engine::StoreHealth::Report(engine::StoreProblem::OpenElsewhere);
    Relaunch(false);
    Frames(kSlideFrames);
    EXPECT_TRUE(Shown());
}

// Natively nothing holds the store elsewhere: the button only asks once, and the popup waits
// for the page to reload.
TEST_F(OpenElsewhereScene, TheButtonTakesOverOnce) {
    engine::StoreHealth::Report(engine::StoreProblem::OpenElsewhere);
    Frames(kSlideFrames);
    ASSERT_TRUE(TakeOver()->IsInteractable());
    Click(std::string(kPopup) + "/Panel/TakeOver");
    Frames(kSlideFrames);
    EXPECT_FALSE(TakeOver()->IsInteractable());
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace game::testing

/*
 * Checks that the callbacks the main scene installs in other classes live just as long as the
 * scene. A table pairs a printable name with a probe for each hook, and the test walks it with the
 * scene up, after a world reset and after a relaunch. The order matters, since the unbound state
 * shows only between the reset and the relaunch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/RoundOutcomes.h"
#include "game/economy/WinLevelManager.h"
#include "game/round/RoundShellHooks.h"
#include "game/shell/MainPageUI.h"
#include "game/shell/UpdatePopup.h"
#include "game/ui/BackKey.h"
#include "game/ui/Popup.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

struct BoundHook {
    const char* name;
    // Reads the hook at the moment of the call; a stored bool would keep the answer from when the
    // table was built.
    std::function<bool()> bound;
};

// Every hook the main scene owns: bound while it lives, empty once it is gone, so nothing of an
// old scene is ever called.
const std::vector<BoundHook>& SceneHooks() {
    // Built once and reused across the reset, which works because the probes capture nothing from
    // a scene. A hook without a row here goes unchecked.
    static const std::vector<BoundHook> hooks = {
        {"RoundOutcomes::Source", [] { return static_cast<bool>(RoundOutcomes::Source); }},
        {"WinLevelManager::StatsSource", [] { return static_cast<bool>(WinLevelManager::StatsSource); }},
        {"RoundShellHooks::isGamePageCurrent",
         [] { return static_cast<bool>(RoundShellHooks::isGamePageCurrent); }},
        {"RoundShellHooks::openShop", [] { return static_cast<bool>(RoundShellHooks::openShop); }},
        {"BackKey::noPopupBack", [] { return static_cast<bool>(BackKey::noPopupBack); }},
        {"Popup::backgroundChanged", [] { return static_cast<bool>(Popup::backgroundChanged); }},
        {"ConfigManager::ShowUpdatePopup", [] { return static_cast<bool>(ConfigManager::ShowUpdatePopup); }},
        {"MainPageUI::canClaimDailyReward",
         [] { return static_cast<bool>(MainPageUI::canClaimDailyReward); }},
        {"RoundShellHooks::showProgressPopupIfPending",
         [] { return static_cast<bool>(RoundShellHooks::showProgressPopupIfPending); }},
    };
    return hooks;
}

using MainSceneHooksScene = GamePageScene;

TEST_F(MainSceneHooksScene, TheSceneBindsEveryHookAndTakesThemWithIt) {
    for (const BoundHook& h : SceneHooks()) EXPECT_TRUE(h.bound()) << h.name;
    EXPECT_EQ(RoundOutcomes::Current(), GameManager::Instance.Get());
    // The loop above carries on past an unbound hook, so this stops the test before the call
    // below.
    ASSERT_TRUE(ConfigManager::ShowUpdatePopup);
    EXPECT_TRUE(ConfigManager::ShowUpdatePopup(false)) << "the scene's prompt takes the request";

    engine::World::Reset();
    for (const BoundHook& h : SceneHooks()) EXPECT_FALSE(h.bound()) << h.name;

    // A relaunch binds them again, for the new scene's services.
    Relaunch(false);
    for (const BoundHook& h : SceneHooks()) EXPECT_TRUE(h.bound()) << h.name;
    // Being bound does not show which scene a hook serves; this compares its result with the
    // present instance.
    EXPECT_EQ(RoundOutcomes::Current(), GameManager::Instance.Get());
}

}  // namespace
}  // namespace game::testing

// The real scenes under the window loop's pacing: a still page lets it sleep and draw nothing,
// anything that moves keeps it at one drawn frame per display frame, and a timed effect (the
// hint's idle heartbeat) still starts on time after the loop has slept.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Redraw.h"
#include "engine/core/StoredMoment.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/shell/MainPageUI.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

constexpr float kFrame = 1.f / 60;

struct LoopRun {
    int steps = 0;
    int draws = 0;
    float passed = 0;
};

class IdleWindowScenario : public GamePageScene {
protected:
    void TearDown() override {
        badgeHook.Reset();
        GamePageScene::TearDown();
        engine::Clock::UseSystem();
    }
    // A player who has had today's daily reward: nothing on the main page pulses.
    void ClaimedToday() {
        engine::Clock::Set(*engine::StoredMoment::FromText("2027-01-10T12:00:00"));
        (**prefs).SetString(DailyRewardManager::DATE_KEY, "2027-01-10T09:00:00");
        (**prefs).Save();
    }
    engine::Subscription badgeHook;
    // The lucky spin's free spin used a moment ago: its badge, which pulses while one waits, is still.
    void FreeSpinUsed() {
        (*prefs)->SetInt(LuckySpinManager::SPIN_STATE_KEY, static_cast<int>(SpinState::Ad));
        (*prefs)->SetString(LuckySpinManager::LAST_SPIN_TIME_KEY,
                            engine::StoredMoment::ToText(engine::Clock::Now()));
        (*prefs)->Save();
    }
    // `seconds` of real time paced as App::RunWindow paces them: a frame, drawn when marked;
    // after a frame that changed nothing, one sleep until the world's next timed work (to the
    // end of the run when nothing is timed), which the next frame carries whole (CatchUp).
    LoopRun RunLikeTheWindow(float seconds, const std::function<bool()>& until = nullptr) {
        LoopRun run;
        float dt = kFrame;
        bool slept = false;
        while (run.passed < seconds && !(until && until())) {
            if (slept)
                engine::World::CatchUp(dt);
            else
                engine::World::Step(dt);
            run.passed += dt;
            ++run.steps;
            const bool changed = engine::Redraw::Due();
            if (changed) {
                engine::Redraw::Clear();
                engine::EventSystem::UpdateLayout();  // what drawing does to the tree
                ++run.draws;
            }
            dt = kFrame;
            slept = false;
            if (!changed && !engine::Redraw::Due()) {
                const float due = engine::World::NextWorkIn();
                if (due > kFrame) {
                    dt = std::min(due, std::max(seconds - run.passed, kFrame));
                    slept = true;
                }
            }
        }
        return run;
    }
};

TEST_F(IdleWindowScenario, TheMainPageSettlesAndTheLoopSleeps) {
    ClaimedToday();
    FreeSpinUsed();
    Relaunch(false);
    RunLikeTheWindow(1);
    const LoopRun still = RunLikeTheWindow(10);
    EXPECT_EQ(still.draws, 0) << "a still main page was drawn again";
    // Woken only to poll the daily reward's clock, not on every display frame (600).
    EXPECT_LT(still.steps, 60);
}

// Nothing on the game page runs on time before the hint's heartbeat: the loop sleeps through,
// woken by nothing (the lucky spin's cycle, off screen, is due only when its hours run out).
TEST_F(IdleWindowScenario, AStillGamePageSleepsWithoutWaking) {
    FreeSpinUsed();
    Relaunch();
    RunLikeTheWindow(2);
    const LoopRun still = RunLikeTheWindow(10);
    EXPECT_EQ(still.draws, 0);
    // The run's first frame and the one that ends its sleep.
    EXPECT_LE(still.steps, 2) << "the still game page woke the loop";
}

TEST_F(IdleWindowScenario, EveryPageAndPopupComesToRest) {
    struct Opened {
        const char* what;
        std::vector<std::string> clicks;
    };
    const std::vector<Opened> cases = {
        {"statistics popup", {"Main/Pages/Main/Buttons/Stats"}},
        {"settings popup", {"Main/Pages/Main/Buttons/Settings"}},
        {"shop page", {"Main/Pages/Main/Buttons/Shop"}},
        {"rules page", {kStart, std::string(kGame) + "/LearnButton"}},
        {"game page's shop", {kStart, std::string(kGame) + "/ShopButton"}},
    };
    ClaimedToday();
    FreeSpinUsed();
    for (const Opened& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch(false);
        RunLikeTheWindow(1);
        for (const std::string& path : c.clicks) {
            Click(path);
            EXPECT_GT(RunLikeTheWindow(2).draws, 0) << path << " showed nothing";
        }
        const LoopRun still = RunLikeTheWindow(5);
        EXPECT_EQ(still.draws, 0) << c.what << " kept drawing";
        EXPECT_LT(still.steps, 60) << c.what << " kept the loop awake";
    }
}

TEST_F(IdleWindowScenario, APulsingBadgeRunsAtTheDisplayRate) {
    badgeHook = MainPageUI::canClaimDailyReward.Bind([] { return true; });
    Relaunch(false);
    RunLikeTheWindow(1);
    const LoopRun pulse = RunLikeTheWindow(2);
    EXPECT_GE(pulse.steps, 119);
    EXPECT_EQ(pulse.draws, pulse.steps);
}

TEST_F(IdleWindowScenario, AWinPlaysAtTheDisplayRateAndOnTheSameTimelineAsEveryFrame) {
    const std::string popup = std::string(kGame) + "/RoundEndPopup";
    auto popupOpen = [&] {
        engine::GameObject* g = engine::World::FindByPath(popup);
        return g && g->IsActiveInHierarchy();
    };
    // The reference: every display frame stepped, as a busy window (and the headless mode) does.
    Guess(Answer());
    float everyFrame = 0;
    for (; everyFrame < 20 && !popupOpen(); everyFrame += kFrame) Frames(1);
    ASSERT_TRUE(popupOpen());

    Relaunch();
    RunLikeTheWindow(1);
    ASSERT_EQ(RunLikeTheWindow(2).draws, 0) << "the game page before any key";
    Guess(Answer());
    const LoopRun flips = RunLikeTheWindow(0.5f);
    EXPECT_GE(flips.steps, 29) << "the first flips were not stepped on every display frame";
    EXPECT_EQ(flips.draws, flips.steps);
    // Sleeping through the pauses between the steps of the show neither stretches nor cuts them.
    const LoopRun rest = RunLikeTheWindow(20, popupOpen);
    ASSERT_TRUE(popupOpen());
    EXPECT_NEAR(flips.passed + rest.passed, everyFrame, 2 * kFrame);
    RunLikeTheWindow(5);
    EXPECT_EQ(RunLikeTheWindow(5).draws, 0) << "the round's end never came to rest";
}

TEST_F(IdleWindowScenario, TheHintHeartbeatStartsOnTimeAfterTheLoopHasSlept) {
    engine::GameObject* hint = Find(std::string(kGame) + "/TopBar/PowerUps/HintWord");
    ASSERT_NE(hint, nullptr);
    TypeOnScreen(Answer().substr(0, 1));  // the last key press: the idle time counts from here
    const double typedAt = engine::Time::TimeSinceStart();
    RunLikeTheWindow(2);
    const LoopRun quiet = RunLikeTheWindow(25);
    EXPECT_EQ(quiet.draws, 0);
    const LoopRun beat = RunLikeTheWindow(5);
    EXPECT_GT(beat.draws, 0) << "the heartbeat did not start while the loop slept";
    EXPECT_GT(engine::Time::TimeSinceStart() - typedAt, 30.0);
    EXPECT_NE(engine::RectTransform::Of(hint)->GetLocalScale().x, 1.f);
}

}  // namespace
}  // namespace game::testing

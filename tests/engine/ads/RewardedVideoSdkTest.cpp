/*
 * Plays rewarded videos in simulated time and checks what the SDK reports and what it puts on the
 * screen. A test configures the SDK, asks for a placement, steps the world until the load is
 * answered, then shows the video and lets it run out or presses its close button. Reports reach
 * the listeners while the world steps, not inside the call that caused them, so many checks expect
 * an empty log first and a line after the next step. The SDK, world, time, input and canvas keep
 * static state, which the fixture resets.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/RewardedVideoListener.h"
#include "engine/ads/RewardedVideoOverlay.h"
#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"

using namespace engine;
using Mode = RewardedVideoSdk::Mode;

namespace {
constexpr const char* AppId = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
constexpr const char* Placement = "9b1deb4d-3b7d-4bad-9bdd-2b0d7b3dcb6d";
// One simulated frame, a sixtieth of a second; time passes for the SDK only as the tests step the
// world by it.
constexpr float Frame = 1 / 60.f;

// Writes down every report, in order, as one line each.
struct Recorder {
    RewardedVideoListener listener;
    std::vector<std::string> log;
    // The handlers hold this object's address and the SDK gets the listener's, so a recorder must
    // stay where it was built; the fixture keeps it behind a pointer for that reason. It does not
    // remove its listener itself.
    Recorder() {
        listener.onError.Add([this](RewardedVideoListener* caller, const RewardedVideoError& e) {
            EXPECT_EQ(caller, &listener);
            log.push_back("error " + e.placementId + " " + e.reason);
        });
        listener.onRewardedVideoLoaded.Add(
            [this](RewardedVideoListener*, const std::string& id) { log.push_back("loaded " + id); });
        listener.onRewardedVideoClosed.Add([this](RewardedVideoListener*, const RewardedVideoReward& r) {
            log.push_back(std::string(r.rewarded ? "rewarded " : "closed ") + r.placementId);
        });
        RewardedVideoSdk::AddListener(&listener);
    }
};

GameObject* MakeCanvas(const char* name) {
    World::BuildScope scope;
    auto* g = GameObject::Create(name);
    g->AddComponent<Canvas>();
    RectTransform::Of(g);
    return g;
}

class Ads : public ::testing::Test {
protected:
    GameObject* canvas = nullptr;
    std::unique_ptr<Recorder> rec;

    // The recorder is made after the SDK's reset, an order that the tests resetting the SDK again
    // also keep. The video length and the mode must be back at their defaults here, since most
    // tests count on a five-second video and a load that fills.
    void SetUp() override {
        World::Reset();
        Time::Reset();
        Input::Clear();
        RewardedVideoSdk::Reset();
        Canvas::SetScreenSize(540, 960);
        canvas = MakeCanvas("Canvas");
        EventSystem::Install();
        rec = std::make_unique<Recorder>();
    }
    void TearDown() override {
        rec.reset();
        RewardedVideoSdk::Reset();
        World::Reset();
        Time::Reset();
    }

    static void StepFor(float seconds) {
        // Adding a half rounds to the nearest frame count. 0.9 seconds is 54 frames, and a
        // quotient that came out a hair below 54 would lose one if it were just cut off.
        for (int i = 0, n = static_cast<int>(seconds / Frame + 0.5f); i < n; ++i) World::Step(Frame);
    }
    // Leaves a loaded video and an empty log, so what a test reads afterwards comes from the show
    // alone. It waits for the fill delay, so a test that wants another mode sets it after this
    // call.
    void Load() {
        RewardedVideoSdk::Configure(AppId);
        RewardedVideoSdk::PrepareRewardedAd(Placement);
        StepFor(RewardedVideoSdk::FillDelay + 0.1f);
        ASSERT_TRUE(RewardedVideoSdk::IsLoaded(Placement));
        rec->log.clear();
    }
    // Takes canvas units and turns them into screen pixels. Down and up are queued together and a
    // single step handles both, so a whole click costs one frame.
    static void PressAt(Vector2 canvasPoint) {
        Vector2 s = Canvas::CanvasToScreen(canvasPoint);
        Input::QueuePointer({Input::PointerEvent::Kind::Down, s});
        Input::QueuePointer({Input::PointerEvent::Kind::Up, s});
        World::Step(Frame);
    }
    static Vector2 CentreOf(GameObject* g) {
        Vector2 c[4];
        RectTransform::Of(g)->GetWorldCorners(c);
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
        return (c[0] + c[2]) / 2;
    }
    static std::string Countdown() {
        GameObject* g = World::FindByPath("Canvas/RewardedVideo/Countdown");
        // With no overlay this gives a readable text instead of following a null pointer, so a
        // comparison fails with a clear message.
        return g ? g->GetComponent<RtlText>()->GetText() : "<none>";
    }
    using Log = std::vector<std::string>;
};

TEST_F(Ads, FillLoadsAfterAboutASecondOfUnscaledTime) {
    Time::SetTimeScale(0);  // a paused game still loads its ads
    RewardedVideoSdk::Configure(AppId);
    RewardedVideoSdk::PrepareRewardedAd(Placement);
    EXPECT_TRUE(rec->log.empty());
    // The two checks stand on either side of the delay, at 0.9 and 1.1 seconds.
    StepFor(0.9f);
    EXPECT_TRUE(rec->log.empty());
    EXPECT_FALSE(RewardedVideoSdk::IsLoaded(Placement));
    StepFor(0.2f);
    EXPECT_EQ(rec->log, Log{std::string("loaded ") + Placement});
    EXPECT_TRUE(RewardedVideoSdk::IsLoaded(Placement));
    EXPECT_FALSE(RewardedVideoSdk::IsLoaded("another-placement"));
}

TEST_F(Ads, EachModeAnswersALoadAfterItsDelay) {
    struct Case {
        Mode mode;
        float delay;
        bool loads;
        std::string report;
    };
    const std::string p = Placement;
    const Case cases[] = {
        {Mode::Fill, RewardedVideoSdk::FillDelay, true, "loaded " + p},
        {Mode::Slow, RewardedVideoSdk::SlowDelay, true, "loaded " + p},
        {Mode::NoFill, RewardedVideoSdk::FailDelay, false, "error " + p + " no fill"},
        {Mode::Error, RewardedVideoSdk::FailDelay, false, "error " + p + " network error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RewardedVideoSdk::ModeName(c.mode));
        // Drops the video the previous case may have loaded; the new recorder then starts with an
        // empty log of its own.
        RewardedVideoSdk::Reset();
        Recorder r;
        RewardedVideoSdk::SetMode(c.mode);
        RewardedVideoSdk::Configure(AppId);
        RewardedVideoSdk::PrepareRewardedAd(Placement);
        // Stops a tenth of a second before the delay ends and then goes a tenth beyond it, so an
        // answer that is too early fails as surely as one that is too late.
        StepFor(c.delay - 0.1f);
        EXPECT_TRUE(r.log.empty());
        StepFor(0.2f);
        EXPECT_EQ(r.log, Log{c.report});
        EXPECT_EQ(RewardedVideoSdk::IsLoaded(Placement), c.loads);
    }
}

TEST_F(Ads, ModeIsFixedWhenTheLoadIsRequested) {
    RewardedVideoSdk::Configure(AppId);
    RewardedVideoSdk::SetMode(Mode::Slow);
    RewardedVideoSdk::PrepareRewardedAd(Placement);
    RewardedVideoSdk::SetMode(Mode::Fill);
    RewardedVideoSdk::PrepareRewardedAd(Placement);  // folded into the slow one
    // Two seconds is longer than a fill takes, so silence here shows that neither the later mode
    // nor the second request sped things up. By 8.2 seconds the slow load has come in, and the
    // single line in the log shows that both requests got one answer.
    StepFor(2);
    EXPECT_TRUE(rec->log.empty());
    StepFor(6.2f);
    EXPECT_EQ(rec->log, Log{std::string("loaded ") + Placement});
}

TEST_F(Ads, WatchedToTheEndReportsTheRewardOnce) {
    Load();
    RewardedVideoSdk::Show(Placement);
    EXPECT_TRUE(rec->log.empty());
    EXPECT_TRUE(RewardedVideoSdk::IsShowing());
    EXPECT_FALSE(RewardedVideoSdk::IsLoaded(Placement));  // used up by the show

    GameObject* overlay = World::FindByPath("Canvas/RewardedVideo");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay, RewardedVideoSdk::Overlay());
    // The overlay is the last child of the canvas, which puts it above its siblings.
    EXPECT_EQ(overlay->GetSiblingIndex() + 1, static_cast<int>(canvas->GetChildCount()));
    for (const char* path : {"Title", "Video", "Progress/Fill", "Countdown", "Close/Label"})
        EXPECT_NE(overlay->Find(path), nullptr) << path;
    EXPECT_NE(overlay->Find("Close")->GetComponent<Button>(), nullptr);
    EXPECT_EQ(overlay->Find("Title")->GetComponent<RtlText>()->GetText(), "ویدیوی تبلیغاتی");
    // The stored text has a Latin digit; the Persian one appears only in the text prepared for
    // display.
    EXPECT_EQ(Countdown(), "5");
    EXPECT_EQ(overlay->Find("Countdown")->GetComponent<RtlText>()->DisplayText(), "۵");

    // Halfway through, 2.5 seconds are left: the countdown says 3, not 2, and the bar is half as
    // wide as its track.
    StepFor(2.5f);
    EXPECT_EQ(Countdown(), "3");
    auto* fill = RectTransform::Of(overlay->Find("Progress/Fill"));
    EXPECT_NEAR(fill->GetSize().x / RectTransform::Of(overlay->Find("Progress"))->GetSize().x, 0.5f, 0.02f);
    // This makes 4.9 seconds, just short of the end; the next 0.2 brings it to 5.1. The further
    // second below checks that the reward is not reported twice.
    StepFor(2.4f);
    EXPECT_TRUE(rec->log.empty());
    StepFor(0.2f);
    EXPECT_EQ(rec->log, Log{std::string("rewarded ") + Placement});
    EXPECT_FALSE(RewardedVideoSdk::IsShowing());
    EXPECT_EQ(World::FindByPath("Canvas/RewardedVideo"), nullptr);
    StepFor(1);
    EXPECT_EQ(rec->log.size(), 1u);
}

// Zero, negative, NaN and infinite lengths must each leave the last good one in place. Infinity
// needs its own case because it would pass a plain check for being above zero.
TEST_F(Ads, VideoLengthIsASettingAndBadValuesKeepIt) {
    RewardedVideoSdk::SetVideoDuration(2);
    for (float bad :
         {0.f, -3.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        RewardedVideoSdk::SetVideoDuration(bad);
    EXPECT_EQ(RewardedVideoSdk::GetVideoDuration(), 2);
    Load();
    RewardedVideoSdk::Show(Placement);
    StepFor(1.9f);
    EXPECT_TRUE(rec->log.empty());
    StepFor(0.2f);
    EXPECT_EQ(rec->log, Log{std::string("rewarded ") + Placement});
}

TEST_F(Ads, ClosePressedEarlyEndsWithoutRewardAndBlocksWhatIsBeneath) {
    int gameClicks = 0;
    {
        World::BuildScope scope;
        auto* b = GameObject::Create("GameButton", canvas);
        // The button fills the canvas, so a press anywhere would count as a game click if the
        // video let it through.
        RectTransform::Of(b)->Stretch();
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddPersistent([&gameClicks] { ++gameClicks; });
    }
    Load();
    RewardedVideoSdk::Show(Placement);
    StepFor(1);
    // A popup the game opens meanwhile goes under the video.
    MakeCanvas("Unrelated");  // a second canvas becomes Main; the video stays where it is
    // Created last, the popup would come after the overlay among the children; one step is enough
    // for the overlay to be last again.
    GameObject* popup = GameObject::Create("Popup", canvas);
    World::Step(Frame);
    GameObject* overlay = World::FindByPath("Canvas/RewardedVideo");
    ASSERT_NE(overlay, nullptr);
    EXPECT_LT(popup->GetSiblingIndex(), overlay->GetSiblingIndex());

    // This point is in canvas units; read as pixels of the 540 by 960 screen it would be the
    // corner.
    PressAt({540, 960});  // the middle of the screen: the game's button is under the video
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(rec->log.empty());

    GameObject* close = World::FindByPath("Canvas/RewardedVideo/Close");
    ASSERT_NE(close, nullptr);
    PressAt(CentreOf(close));
    // The step inside PressAt both handles the click and delivers the report, so no further step
    // is needed.
    EXPECT_EQ(rec->log, Log{std::string("closed ") + Placement});
    EXPECT_FALSE(RewardedVideoSdk::IsShowing());
    EXPECT_EQ(World::FindByPath("Canvas/RewardedVideo"), nullptr);
    // Longer than the whole video, so a timer still running after the close would have given its
    // reward by now. The press that follows shows that the same spot reaches the game again.
    StepFor(6);
    EXPECT_EQ(rec->log.size(), 1u);  // no late reward
    PressAt({540, 960});
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(Ads, ButtonClickReportsCloseDuringTheFrameNotInsideTheClick) {
    Load();
    RewardedVideoSdk::Show(Placement);
    World::Step(Frame);
    // Click is called here outside any step, so the log stays empty until the world steps and a
    // listener never runs inside the button's own handler.
    World::FindByPath("Canvas/RewardedVideo/Close")->GetComponent<Button>()->Click();
    EXPECT_TRUE(rec->log.empty());
    World::Step(Frame);
    EXPECT_EQ(rec->log, Log{std::string("closed ") + Placement});
}

TEST_F(Ads, FailedCallsReportErrorsLaterAndNeverCrash) {
    const std::string p = Placement;
    // Not configured: show at once (next frame), prepare after the network's delay.
    RewardedVideoSdk::Show(Placement);
    RewardedVideoSdk::PrepareRewardedAd(Placement);
    EXPECT_FALSE(RewardedVideoSdk::IsLoaded(Placement));
    EXPECT_TRUE(rec->log.empty());
    // Only the failed show is answered in this frame. The failed prepare has the same text and
    // arrives after its delay, which is why the log then holds the line twice.
    World::Step(Frame);
    EXPECT_EQ(rec->log, Log{"error " + p + " SDK not configured"});
    StepFor(1.1f);
    EXPECT_EQ(rec->log, (Log{"error " + p + " SDK not configured", "error " + p + " SDK not configured"}));

    rec->log.clear();
    RewardedVideoSdk::Configure("");  // still unconfigured
    EXPECT_FALSE(RewardedVideoSdk::IsConfigured());
    RewardedVideoSdk::Configure(AppId);
    RewardedVideoSdk::Show(Placement);
    EXPECT_TRUE(rec->log.empty());
    World::Step(Frame);
    EXPECT_EQ(rec->log, Log{"error " + p + " no video loaded"});
    EXPECT_EQ(World::FindByPath("Canvas/RewardedVideo"), nullptr);
}

TEST_F(Ads, ErrorModeFailsTheShowAndUsesTheVideoUp) {
    Load();
    // The video was loaded under the fill mode, so a show obeys the mode in force when it is
    // called, whereas a load keeps the one it was requested under. The failed playback still uses
    // the video up.
    RewardedVideoSdk::SetMode(Mode::Error);
    RewardedVideoSdk::Show(Placement);
    EXPECT_TRUE(rec->log.empty());
    World::Step(Frame);
    EXPECT_EQ(rec->log, Log{std::string("error ") + Placement + " video playback failed"});
    EXPECT_FALSE(RewardedVideoSdk::IsLoaded(Placement));
    EXPECT_FALSE(RewardedVideoSdk::IsShowing());
    EXPECT_EQ(World::FindByPath("Canvas/RewardedVideo"), nullptr);
}

TEST_F(Ads, SecondShowWhileShowingIsAnErrorAndTheFirstGoesOn) {
    RewardedVideoSdk::Configure(AppId);
    RewardedVideoSdk::PrepareRewardedAd(Placement);
    RewardedVideoSdk::PrepareRewardedAd("other");
    StepFor(1.1f);
    rec->log.clear();
    RewardedVideoSdk::Show(Placement);
    RewardedVideoSdk::Show("other");
    World::Step(Frame);
    EXPECT_EQ(rec->log, Log{"error other a video is already showing"});
    // A show refused because another is running does not use up its own video, unlike a playback
    // that fails.
    EXPECT_TRUE(RewardedVideoSdk::IsLoaded("other"));
    StepFor(5);
    EXPECT_EQ(rec->log.back(), std::string("rewarded ") + Placement);
}

// A service that asks again on every error and after every close, as the game's does.
TEST_F(Ads, RetryingFromInsideHandlersNeitherRecursesNorFloods) {
    int errors = 0, loads = 0, closes = 0;
    RewardedVideoListener service;
    service.onError.Add([&](RewardedVideoListener*, const RewardedVideoError&) {
        ++errors;
        RewardedVideoSdk::PrepareRewardedAd(Placement);
    });
    service.onRewardedVideoLoaded.Add([&](RewardedVideoListener*, const std::string&) { ++loads; });
    service.onRewardedVideoClosed.Add([&](RewardedVideoListener*, const RewardedVideoReward&) {
        ++closes;
        RewardedVideoSdk::PrepareRewardedAd(Placement);
    });
    RewardedVideoSdk::AddListener(&service);
    RewardedVideoSdk::Configure(AppId);
    RewardedVideoSdk::SetMode(Mode::NoFill);
    RewardedVideoSdk::PrepareRewardedAd(Placement);
    // Each error asks again at once and the answer takes about a second, so errors fall near
    // seconds 1, 2 and 3, and a fourth request is under way at 3.5.
    StepFor(3.5f);
    EXPECT_EQ(errors, 3);

    // That fourth request keeps its no-fill mode and fails near second 4. Its handler then asks
    // under the fill mode, and the video loads near second 5, inside the two seconds stepped here.
    RewardedVideoSdk::SetMode(Mode::Fill);
    StepFor(1);  // the retry under way still has no fill; the one it triggers fills
    StepFor(1);
    EXPECT_EQ(loads, 1);
    RewardedVideoSdk::Show(Placement);
    StepFor(5.1f);
    EXPECT_EQ(closes, 1);
    // The close handler has just asked for the next video, which needs its fill delay before it
    // counts as loaded.
    EXPECT_FALSE(RewardedVideoSdk::IsLoaded(Placement));
    StepFor(1.1f);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(RewardedVideoSdk::IsLoaded(Placement));
}

// Show answers a failure without any delay, so a handler that shows again on every error gets
// one error per frame, not a loop inside one.
TEST_F(Ads, ReportsRaisedByHandlersWaitForTheNextFrame) {
    int errors = 0;
    RewardedVideoListener eager;
    eager.onError.Add([&](RewardedVideoListener*, const RewardedVideoError&) {
        ++errors;
        RewardedVideoSdk::Show(Placement);
    });
    RewardedVideoSdk::AddListener(&eager);
    RewardedVideoSdk::Configure(AppId);
    RewardedVideoSdk::Show(Placement);
    for (int frame = 1; frame <= 3; ++frame) {
        World::Step(Frame);
        // Equality checks both sides: fewer errors would mean a report got lost, more would mean
        // one was delivered in the frame that raised it.
        EXPECT_EQ(errors, frame);
    }
}

TEST_F(Ads, DestroyedOrRemovedListenersHearNothing) {
    auto gone = std::make_unique<Recorder>();
    int calls = 0;
    RewardedVideoListener removed;
    removed.onRewardedVideoLoaded.Add([&](RewardedVideoListener*, const std::string&) { ++calls; });
    RewardedVideoSdk::AddListener(&removed);
    RewardedVideoSdk::AddListener(&removed);  // once only
    RewardedVideoSdk::Configure(AppId);
    RewardedVideoSdk::PrepareRewardedAd(Placement);
    StepFor(1.1f);
    EXPECT_EQ(calls, 1);
    RewardedVideoSdk::RemoveListener(&removed);
    // Destroying the recorder must be enough to take its listener out, as nothing here removes it.
    // The recorder of the fixture stays on and shows that the second report was really sent.
    gone.reset();
    RewardedVideoSdk::PrepareRewardedAd(Placement);  // already loaded: reported again
    World::Step(Frame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rec->log, (Log{std::string("loaded ") + Placement, std::string("loaded ") + Placement}));
}

TEST_F(Ads, VideoCarriesOnAcrossASceneLoadAndEndsWithIt) {
    // Starts over without the fixture's canvas, so that each scene brings its own and takes it
    // along when it goes. Both are named Canvas, so the same path finds the overlay in either
    // scene.
    World::Reset();
    RewardedVideoSdk::Reset();
    rec = std::make_unique<Recorder>();
    World::RegisterScene(0, "First", [] { MakeCanvas("Canvas"); });
    World::RegisterScene(1, "Second", [] { MakeCanvas("Canvas"); });
    World::LoadScene(0);
    Load();
    RewardedVideoSdk::Show(Placement);
    StepFor(2);
    GameObject* before = World::FindByPath("Canvas/RewardedVideo");
    ASSERT_NE(before, nullptr);

    World::LoadScene(1);
    EXPECT_EQ(World::FindByPath("Canvas/RewardedVideo"), nullptr);  // went with the old canvas
    World::Step(Frame);
    ASSERT_NE(World::FindByPath("Canvas/RewardedVideo"), nullptr);
    EXPECT_EQ(World::FindByPath("Canvas/RewardedVideo")->GetParent()->GetComponent<Canvas>(), Canvas::Main());
    // The video goes on where it was: 5 seconds less 2 and one frame leaves about 2.98, shown as
    // 3, where a restart would show 5. Three more seconds therefore end it.
    EXPECT_EQ(Countdown(), "3");
    StepFor(3);
    EXPECT_EQ(rec->log, Log{std::string("rewarded ") + Placement});

    // Once the video has ended, a new scene must not bring the overlay back.
    World::LoadScene(0);
    World::Step(Frame);
    EXPECT_EQ(World::FindByPath("Canvas/RewardedVideo"), nullptr);
}

TEST_F(Ads, ShowWithoutACanvasKeepsTheVideo) {
    Load();
    GameObject::Destroy(canvas);
    RewardedVideoSdk::Show(Placement);
    World::Step(Frame);
    EXPECT_EQ(rec->log, Log{std::string("error ") + Placement + " no canvas to show the video on"});
    // Nothing was played, so the video stays loaded and can be shown later.
    EXPECT_TRUE(RewardedVideoSdk::IsLoaded(Placement));
}

// The backdrop covers the whole screen, but the way out keeps clear of a notch, in either
// orientation, and still ends the video.
TEST_F(Ads, TheCloseButtonKeepsInsideTheSafeArea) {
    const struct {
        int width, height;
        float top, bottom;
    } cases[] = {{540, 960, 0, 0}, {540, 960, 80, 40}, {1080, 1920, 80, 40}, {1920, 1080, 80, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " notch " +
                     std::to_string(static_cast<int>(c.top)));
        // The canvas and the platform each hold a screen size. Both must be set alike, or the
        // button's corners and the safe area would be measured on different screens.
        Canvas::SetScreenSize(c.width, c.height);
        Platform::SetScreenSize(static_cast<float>(c.width), static_cast<float>(c.height));
        Platform::SimulateNotch(c.top, c.bottom);
        World::Step(Frame);
        // Needed in each round, because the show uses the video up.
        Load();
        RewardedVideoSdk::Show(Placement);
        World::Step(Frame);
        GameObject* close = World::FindByPath("Canvas/RewardedVideo/Close");
        ASSERT_NE(close, nullptr);
        // Corners are read right after this, so the layout has to be brought up to date first.
        EventSystem::UpdateLayout();
        Vector2 corners[4];
        RectTransform::Of(close)->GetWorldCorners(corners);
        const Vector2 a = Canvas::CanvasToScreen(corners[0]), b = Canvas::CanvasToScreen(corners[2]);
        const PixelRect safe = Platform::SafeArea();
        // Taking the smaller and larger of the two opposite corners keeps the checks right
        // whichever way the conversion to screen pixels turns the axes.
        EXPECT_GE(std::min(a.y, b.y), safe.y + 1);
        EXPECT_GE(std::min(a.x, b.x), safe.x);
        EXPECT_LE(std::max(a.x, b.x), safe.Right());
        PressAt(CentreOf(close));
        EXPECT_FALSE(RewardedVideoSdk::IsShowing());
        World::Step(Frame);
    }
    // The fixture makes no Platform calls, so the notch and the screen size are put back by hand
    // for the tests that follow.
    Platform::SimulateNotch(0, 0);
    Platform::SetScreenSize(540, 960);
}

// Names must match exactly: other case, a trailing space or an empty text gives no mode. The last
// loop ties ParseMode to ModeName, so a renamed mode has to change in both.
TEST(AdsMode, ParsesTheCommandLineNames) {
    EXPECT_EQ(RewardedVideoSdk::ParseMode("fill"), Mode::Fill);
    EXPECT_EQ(RewardedVideoSdk::ParseMode("nofill"), Mode::NoFill);
    EXPECT_EQ(RewardedVideoSdk::ParseMode("error"), Mode::Error);
    EXPECT_EQ(RewardedVideoSdk::ParseMode("slow"), Mode::Slow);
    for (const char* bad : {"", "FILL", "no-fill", "fast", "fill "})
        EXPECT_EQ(RewardedVideoSdk::ParseMode(bad), std::nullopt) << bad;
    for (Mode m : {Mode::Fill, Mode::NoFill, Mode::Error, Mode::Slow})
        EXPECT_EQ(RewardedVideoSdk::ParseMode(RewardedVideoSdk::ModeName(m)), m);
}

}  // namespace

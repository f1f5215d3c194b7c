// The popup base: its show and hide effects on unscaled time, the backdrop that keeps presses
// from what lies behind, and the registry the back key closes from.
#include "game/ui/Popup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/ShellServicesBuilder.h"
#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"
#include "game/services/PopupRegistry.h"
#include "game/services/ServicesTestFixture.h"
#include "game/ui/BackKey.h"
#include "game/ui/Place.h"
#include "game/ui/Ui.h"

namespace game {
namespace {

using engine::GameObject;

// Two closed popups stand over a button that fills the page, so a press that gets through shows up
// in behindClicks. Open and Close start timed effects and change the registry at once, while the
// object itself stays active until the hide ends. Press and Back queue input and run a single
// frame, and Run lets the effects go on. The tests compare these three: the scale on show, the
// registry's order, and who received the press.
class PopupTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::EventSystem::Install();
        engine::Canvas::SetScreenSize(540, 960);
        // The scope ends with SetUp, before a test opens a popup or runs a frame.
        engine::World::BuildScope scope;
        canvas = Ui::Canvas("Main", Theme::FlatBackground);
        canvas->AddComponent<BackKey>();
        // Covers the whole page and is built before the popups, so they lie in front of it.
        behind = Place::Centre(
            Ui::Button(canvas, "Behind", "پشت", Theme::Primary, [this] { ++behindClicks; }), {1080, 1920});
        first = Popup::Build(canvas, "First", {800, 600});
        second = Popup::Build(canvas, "Second", {800, 600});
    }
    void TearDown() override {
        // One test slows and stops the time scale, which is shared state and would reach later
        // tests.
        engine::Time::SetTimeScale(1);
        ShellTest::TearDown();
    }

    static float Scale(Popup* p) { return p->panel->GetLocalScale().x; }
    static bool Active(Popup* p) { return p->GetGameObject()->IsActiveSelf(); }
    // Takes canvas units, where {540, 960} is the middle of the page, and turns them into screen
    // points. Down and up go into the same frame, so a press costs only 1/60 s of a running
    // effect.
    void Press(engine::Vector2 canvasPoint) {
        const engine::Vector2 s = engine::Canvas::CanvasToScreen(canvasPoint);
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, s});
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, s});
        Run(1 / 60.0);
    }
    void Back() {
        engine::Input::QueueBack();
        Run(1 / 60.0);
    }

    GameObject* canvas = nullptr;
    engine::Button* behind = nullptr;
    int behindClicks = 0;
    Popup* first = nullptr;
    Popup* second = nullptr;
};

TEST_F(PopupTest, BuildsAClosedModalPopupWithACentredPanel) {
    EXPECT_FALSE(Active(first));
    EXPECT_FALSE(first->IsOpen());
    ASSERT_TRUE(first->panel);
    EXPECT_EQ(first->panel->GetGameObject()->GetPath(), "Main/First/Panel");
    // The backdrop is the image on the popup's own object, the panel's parent, and takes presses
    // itself.
    EXPECT_TRUE(first->GetGameObject()->GetComponent<engine::Image>()->IsRaycastTarget());
}

// The effects must not depend on the game's time scale: paused or slowed, a popup still opens
// in 0.3 s and closes in 0.25 s.
TEST_F(PopupTest, OpensAndClosesOnUnscaledTimeWithTheSharedCurves) {
    // At scale 0 an effect on game time would never move, and at 0.25 it would take four times as
    // long.
    for (float timeScale : {1.f, 0.f, 0.25f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        first->Open();
        EXPECT_TRUE(Active(first));
        // Zero straight after Open, before a frame has run, so the panel is never drawn at full
        // size first.
        EXPECT_FLOAT_EQ(Scale(first), 0.f);
        float peak = 0;
        for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
            Run(1 / 60.0);
            peak = std::max(peak, Scale(first));
        }
        EXPECT_GT(peak, 1.f) << "out-back overshoots before it settles";
        EXPECT_FLOAT_EQ(Scale(first), 1.f);

        first->Close();
        EXPECT_FALSE(first->IsOpen()) << "leaves the registry as soon as it starts to close";
        // The three runs add up to the hide's 0.25 s: above full size at 0.05, smaller but still
        // active at 0.20, and off at the end.
        Run(0.05);
        EXPECT_GT(Scale(first), 1.f) << "in-back swings out before it shrinks";
        Run(0.15);
        EXPECT_TRUE(Active(first));
        EXPECT_LT(Scale(first), 1.f);
        Run(0.05);
        EXPECT_FALSE(Active(first));
        EXPECT_FLOAT_EQ(Scale(first), 0.f);
    }
}

TEST_F(PopupTest, OpeningWhileItClosesRestartsTheShowAndKeepsItOn) {
    first->Open();
    Run(0.3);
    first->Close();
    Run(0.1);
    first->Open();
    EXPECT_FLOAT_EQ(Scale(first), 0.f);
    // 0.15 s of the hide were left at the second Open. This run goes well past that and past the
    // 0.3 s show, so a hide still running would have switched the popup off.
    Run(0.5);
    EXPECT_TRUE(Active(first));
    EXPECT_TRUE(first->IsOpen());
    EXPECT_FLOAT_EQ(Scale(first), 1.f);
}

TEST_F(PopupTest, TheBackdropKeepsPressesFromWhatIsBehindIt) {
    // The centred 800 x 600 panel covers 140..940 x 660..1260.
    const engine::Vector2 corner{60, 60};  // outside the panel, on the backdrop
    Press(corner);
    EXPECT_EQ(behindClicks, 1) << "nothing open: the press reaches the page";

    first->Open();
    Run(0.3);
    Press(corner);
    Press({540, 960});  // on the panel
    // The count stays at 1 after two presses: the backdrop stopped one and the panel the other.
    EXPECT_EQ(behindClicks, 1);

    first->Close();
    Run(0.3);
    Press(corner);
    EXPECT_EQ(behindClicks, 2);
}

// A popup whose moment passed elsewhere goes at once: the very next press reaches the page, and
// no hide left running can switch it off after it opens again.
TEST_F(PopupTest, CloseNowLetsTheNextPressThroughAndLeavesNoHideBehind) {
    first->Open();
    Run(0.3);
    first->CloseNow();
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(Active(first));
    // No time is run between closing and this press, so a popup that was still shrinking would
    // catch it.
    Press({60, 60});
    EXPECT_EQ(behindClicks, 1);

    first->Open();
    Run(0.1);
    first->Close();
    // Cuts off the hide that Close has just begun. The half second after the next Open is longer
    // than that hide, so a leftover would show.
    first->CloseNow();
    first->Open();
    Run(0.5);
    EXPECT_TRUE(Active(first));
    EXPECT_FLOAT_EQ(Scale(first), 1.f);
}

TEST_F(PopupTest, ButtonsOnThePanelStillWork) {
    int clicks = 0;
    Ui::Button(first->panel->GetGameObject(), "Ok", "باشه", Theme::Primary, [&clicks] { ++clicks; });
    first->Open();
    Run(0.3);
    Press({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behindClicks, 0);
}

TEST_F(PopupTest, BackClosesTheNewestPopupThenTheOneBelow) {
    first->Open();
    second->Open();
    Run(0.3);
    // Paths run from the bottom to the top, so the popup the back key tries first is the last one.
    EXPECT_EQ(PopupRegistry::Paths(), (std::vector<std::string>{"Main/First", "Main/Second"}));

    Back();
    EXPECT_FALSE(second->IsOpen());
    EXPECT_TRUE(first->IsOpen());
    Back();
    EXPECT_FALSE(first->IsOpen());
    Run(0.3);
    EXPECT_FALSE(Active(first));
    EXPECT_FALSE(Active(second));
    // The result tells whether something was closed.
    EXPECT_FALSE(PopupRegistry::CloseTop()) << "nothing left to close";
}

TEST_F(PopupTest, ReopeningBringsAPopupToTheTop) {
    first->Open();
    second->Open();
    // Already open, the popup is moved to the end of the list and not entered twice.
    first->Open();
    EXPECT_EQ(PopupRegistry::Paths(), (std::vector<std::string>{"Main/Second", "Main/First"}));
    Back();
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
}

TEST_F(PopupTest, BackPassesOverAPopupThatMustBeAnswered) {
    first->Open();
    second->closesOnBack = false;
    second->Open();
    Back();
    EXPECT_TRUE(second->IsOpen());
    EXPECT_FALSE(first->IsOpen());
    // Second is still open and listed, but it does not close on back, so there is nothing to take.
    EXPECT_FALSE(PopupRegistry::CloseTop());
}

TEST_F(PopupTest, APopupSwitchedOffOrDestroyedLeavesTheRegistryByItself) {
    first->Open();
    second->Open();
    // Close is not called here, nor is a frame run: the registry has to drop the popup as it is
    // switched off.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(PopupRegistry::Paths(), (std::vector<std::string>{"Main/First"}));
    GameObject::Destroy(first->GetGameObject());
    EXPECT_TRUE(PopupRegistry::Open().empty());
    EXPECT_FALSE(PopupRegistry::CloseTop());
}

// A mandatory prompt opened first stays the top: what opens later goes under it, and the back
// key stops at it.
TEST_F(PopupTest, APopupThatStaysOnTopKeepsTheTopAgainstLaterOnes) {
    // The three settings do separate work. staysOnTop fixes the place in the list and closesOnBack
    // keeps the prompt itself open, but that alone would let the key pass to the popup below, as
    // in the test before last; holdsBack stops it there.
    second->staysOnTop = true;
    second->closesOnBack = false;
    second->holdsBack = true;
    second->Open();
    first->Open();
    EXPECT_EQ(PopupRegistry::Paths(), (std::vector<std::string>{"Main/First", "Main/Second"}));
    Back();
    EXPECT_TRUE(first->IsOpen()) << "held by the prompt above it";
    EXPECT_TRUE(second->IsOpen());
}

// The owner's close steps run once, whichever way it closes; a tap while it shrinks is not taken.
TEST_F(PopupTest, CloseRaisesOnClosingOnceAndItsButtonsTakeNoTapWhileItShrinks) {
    int clicks = 0, closings = 0;
    Ui::Button(first->panel->GetGameObject(), "Ok", "باشه", Theme::Primary, [&clicks] { ++clicks; });
    // Kept in a variable until the test ends, so both rounds are counted. The counter is declared
    // earlier and so outlives it.
    engine::Subscription counting = first->OnClosing.Subscribe([&closings] { ++closings; });
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack);
        clicks = closings = 0;
        first->Open();
        Run(0.3);
        if (byBack)
            Back();
        else
            first->Close();
        // The popup is already closing, by the key or by the call above, so this second Close must
        // not raise OnClosing again.
        first->Close();
        EXPECT_EQ(closings, 1);
        // Only a frame or two into the 0.25 s shrink, so the panel and its button are still under
        // the pointer.
        Press({540, 960});
        EXPECT_EQ(clicks, 0) << "taken during the shrink";
        EXPECT_EQ(behindClicks, 0) << "the backdrop still covers the page";
        Run(0.3);
        EXPECT_FALSE(Active(first));
    }
    first->Open();
    Run(0.3);
    Press({540, 960});
    EXPECT_EQ(clicks, 1) << "open again, it takes presses again";
}

// A message is listed while it shows, and the back key leaves it to fade by itself.
TEST_F(PopupTest, MessagePopupsAreListedButNotClosedByBack) {
    {
        // This inner scope ends before the popups are opened and frames run.
        engine::World::BuildScope scope;
        ShellServicesBuilder::Build(canvas);
    }
    first->Open();
    HPopup* message = HPopupPool::Instance->Get();
    message->Setup("سکه کافی نیست");
    EXPECT_EQ(PopupRegistry::Paths(),
              (std::vector<std::string>{"Main/First", "Main/MessagePopups/MessagePopup"}));

    // The message is the newest in the list, yet the key passes over it and closes the popup
    // beneath.
    Back();
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(PopupRegistry::IsOpen(message));
    // With only the message left, the key finds nothing to close and must not cut the message's
    // effect short.
    Back();
    EXPECT_TRUE(message->IsAnimating());

    // Long enough for the message to fade out, after which it leaves the registry without a call
    // to close it.
    Run(3.4);
    EXPECT_TRUE(PopupRegistry::Open().empty());
}

}  // namespace
}  // namespace game

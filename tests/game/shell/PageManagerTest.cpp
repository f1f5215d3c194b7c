// The page manager over a small scene of five empty pages: slides, the back stack, the
// background, a second move during a slide, and the hooks it gives the round and the back key.
#include "game/scenes/MainSceneHooks.h"
#include "game/shell/PageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/round/RoundShellHooks.h"
#include "game/round/RoundTestSupport.h"
#include "game/shell/GamePageSleep.h"
#include "game/ui/BackKey.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {
namespace {

using engine::GameObject;
using testing::Frames;

// The tests use a page's enum value as an index into a five-element array, so these values must
// stay within 0 to 4. This order is also the order in which ActivePages reports.
constexpr PageType kAll[] = {PageType::Main, PageType::Game, PageType::Shop, PageType::DailyReward,
                             PageType::LearnPage};
// The time one frame is taken to last. The expected slide positions and the number of frames to
// settle are worked out from it, so it must match the step that Frames runs.
constexpr float kDt = 1.f / 60.f;
constexpr float kWidth = 1080;  // the canvas width at any portrait screen

class PageManagerTest : public ::testing::Test {
protected:
    // The screen size is set before any page is built; 540 by 960 is a portrait screen, for which
    // the canvas is kWidth units wide.
    void SetUp() override {
        testing::FreshWorld();
        engine::Canvas::SetScreenSize(540, 960);
    }
    void TearDown() override {
        // The world goes first, so no page component is left to change the sleep setting after it
        // is restored. The setting belongs to the platform and would otherwise carry over into the
        // next test.
        engine::World::Reset();
        engine::Platform::SetScreenSleep(true);
    }

    // Every page but those in `missing`; the manager starts on `start`.
    void Build(PageType start = PageType::Main, std::vector<PageType> missing = {}) {
        {
            // The manager is added before its fields are filled in. The scope holds back its
            // waking until the page table, the sprites and the default page are all set.
            engine::World::BuildScope scope;
            GameObject* root = Ui::Canvas("Main", Theme::Background);
            MainSceneHooks::Build(root);
            GameObject* pagesNode = Ui::Node(root, "Pages");
            std::vector<PageManager::PageEntry> entries;
            for (PageType t : kAll) {
                GameObject* page = Ui::Node(pagesNode, PageTypeName(t));
                // Recorded for pages left out of the table too, so a test can check that such a
                // page stayed off.
                pageObjects[static_cast<int>(t)] = page;
                if (std::find(missing.begin(), missing.end(), t) == missing.end())
                    entries.push_back({t, page});
                else
                    page->SetActive(false);  // a page the manager does not know stays as it is
            }
            manager = pagesNode->AddComponent<PageManager>();
            manager->BG = root->Find("Background")->GetComponent<engine::Image>();
            manager->rawImage = engine::Sprite::Get("plain");
            manager->bluredImage = engine::Sprite::Get("blurred");
            manager->pages = entries;
            manager->defaultPage = start;
        }
        Frames(1);
    }

    // Valid only after Build, which fills the array.
    GameObject* Page(PageType t) { return pageObjects[static_cast<int>(t)]; }
    bool Active(PageType t) { return Page(t)->IsActiveSelf(); }
    float X(PageType t) { return engine::RectTransform::Of(Page(t))->GetAnchoredPosition().x; }
    std::string Background() { return manager->BG->GetSprite()->name; }
    // Reports pages in the order of kAll, not in the order they were shown, so expected lists must
    // be written in that order as well.
    std::vector<PageType> ActivePages() {
        std::vector<PageType> out;
        for (PageType t : kAll)
            if (Active(t)) out.push_back(t);
        return out;
    }
    // Frames until the slide is done, and a little more.
    void Settle() { Frames(static_cast<int>(std::ceil(manager->duration / kDt)) + 2); }
    // Only `t` on screen, at rest in the middle.
    void ExpectAlone(PageType t) {
        // Checks the end state of a slide from four sides: which objects are on, which page the
        // manager calls current, where that page lies, and that no slide is running.
        EXPECT_EQ(ActivePages(), std::vector<PageType>{t});
        EXPECT_EQ(manager->GetCurrentPage(), t);
        EXPECT_FLOAT_EQ(X(t), 0);
        EXPECT_FALSE(manager->IsSliding());
    }

    // Both are plain pointers into the world and dangle once it is reset. Tests that reset it
    // either call Build again or leave them alone afterwards.
    PageManager* manager = nullptr;
    GameObject* pageObjects[5] = {};
};

TEST_F(PageManagerTest, StartsOnTheDefaultPageAloneOverThePlainBackground) {
    for (PageType start : {PageType::Main, PageType::Game}) {
        SCOPED_TRACE(PageTypeName(start));
        // SetUp prepared the world for the first round only; without a fresh one the second
        // manager would meet the first.
        testing::FreshWorld();
        Build(start);
        ExpectAlone(start);
        EXPECT_EQ(Background(), "plain");
        EXPECT_TRUE(manager->BackStack().empty());
        EXPECT_EQ(PageManager::Instance.Get(), manager);
    }
}

TEST_F(PageManagerTest, ForwardSlidesLeftEasingOutCubicAndBackSlidesRight) {
    Build();
    manager->Show(PageType::Game);
    // Current page and background change as the slide starts, not at its end.
    EXPECT_EQ(manager->GetCurrentPage(), PageType::Game);
    EXPECT_EQ(Background(), "blurred");
    EXPECT_EQ(manager->BackStack(), std::vector<PageType>{PageType::Main});
    EXPECT_EQ(ActivePages(), (std::vector<PageType>{PageType::Main, PageType::Game}));
    EXPECT_FLOAT_EQ(X(PageType::Game), kWidth) << "waits off the right edge";
    // The formula holds only while the slide runs, so the duration must be longer than 20 frames,
    // a third of a second.
    for (int frame = 1; frame <= 20; ++frame) {
        Frames(1);
        const float p = frame * kDt / manager->duration;
        const float rest = std::pow(1 - p, 3.f);  // what is left of an out-cubic move
        // Halfway through, p is 0.5 and rest is 0.125: the new page stands at 135 and the old one
        // at -945. The two stay exactly one canvas width apart, so no gap opens between them.
        EXPECT_NEAR(X(PageType::Game), kWidth * rest, 0.5f) << frame;
        EXPECT_NEAR(X(PageType::Main), -kWidth * (1 - rest), 0.5f) << frame;
    }
    Settle();
    ExpectAlone(PageType::Game);
    EXPECT_FLOAT_EQ(X(PageType::Main), -kWidth) << "the old page keeps its off-screen place";

    manager->Back();
    EXPECT_EQ(manager->GetCurrentPage(), PageType::Main);
    EXPECT_EQ(Background(), "plain");
    EXPECT_TRUE(manager->BackStack().empty());
    // The page still lies where the forward slide left it, which is also where a backward slide
    // has to start.
    EXPECT_FLOAT_EQ(X(PageType::Main), -kWidth) << "comes in from the left";
    Frames(10);
    EXPECT_GT(X(PageType::Game), 0) << "leaves to the right";
    EXPECT_LT(X(PageType::Main), 0);
    Settle();
    ExpectAlone(PageType::Main);
    EXPECT_FLOAT_EQ(X(PageType::Game), kWidth);

    manager->Back();  // nothing left to go back to
    Frames(1);
    ExpectAlone(PageType::Main);
    EXPECT_EQ(Background(), "plain");
}

TEST_F(PageManagerTest, BackRetracesEveryPageInOrder) {
    Build();
    manager->Show(PageType::Game);
    Settle();
    manager->Show(PageType::Shop);
    Settle();
    manager->Show(PageType::DailyReward);
    Settle();
    // The stack holds the pages behind the current one, oldest first; the current page,
    // DailyReward, is not in it.
    EXPECT_EQ(manager->BackStack(), (std::vector<PageType>{PageType::Main, PageType::Game, PageType::Shop}));
    // Going back takes a page off the stack without putting the one just left onto it, so three
    // calls empty it. The background turns plain again only on reaching Main.
    for (PageType expected : {PageType::Shop, PageType::Game, PageType::Main}) {
        manager->Back();
        Settle();
        ExpectAlone(expected);
        EXPECT_EQ(Background(), expected == PageType::Main ? "plain" : "blurred");
    }
    EXPECT_TRUE(manager->BackStack().empty());
}

TEST_F(PageManagerTest, APageMissingFromTheTableChangesNothing) {
    // The page object exists and is switched off, but the manager has no entry for it.
    Build(PageType::Main, {PageType::DailyReward});
    manager->Show(PageType::Game);
    Settle();
    // Both ways of showing must refuse an unknown page before touching anything: the current page,
    // the stack and the background all stay as the Game slide left them.
    for (bool instant : {false, true}) {
        SCOPED_TRACE(instant);
        manager->Show(PageType::DailyReward, instant);
        Frames(1);
        ExpectAlone(PageType::Game);
        EXPECT_FALSE(Active(PageType::DailyReward));
        EXPECT_EQ(manager->BackStack(), std::vector<PageType>{PageType::Main});
        EXPECT_EQ(Background(), "blurred");
    }
}

TEST_F(PageManagerTest, AnInstantShowSwitchesAtOnceAndKeepsTheStackAndBackground) {
    Build();
    manager->Show(PageType::Game);
    Settle();
    manager->Show(PageType::Shop);
    Settle();
    // Main was left off screen by the first slide; an instant switch shows it where it is.
    manager->Show(PageType::Main, true);
    EXPECT_EQ(ActivePages(), std::vector<PageType>{PageType::Main});
    EXPECT_EQ(manager->GetCurrentPage(), PageType::Main);
    EXPECT_FLOAT_EQ(X(PageType::Main), -kWidth);
    EXPECT_EQ(Background(), "blurred");
    // The instant switch neither pushes Shop, the page it leaves, nor clears what the two slides
    // had pushed.
    EXPECT_EQ(manager->BackStack(), (std::vector<PageType>{PageType::Main, PageType::Game}));

    // Again while Main is current: every other page goes off, Main stays put.
    Page(PageType::LearnPage)->SetActive(true);
    // Moved to the middle by hand, so that an instant show which placed the page anywhere else
    // would be noticed. LearnPage is switched on behind the manager's back for the same kind of
    // check.
    engine::RectTransform::Of(Page(PageType::Main))->SetAnchoredPosition({0, 0});
    manager->Show(PageType::Main, true);
    EXPECT_EQ(ActivePages(), std::vector<PageType>{PageType::Main});
    EXPECT_FLOAT_EQ(X(PageType::Main), 0);
    EXPECT_EQ(manager->BackStack().size(), 2u);
}

// A second Show or Back while a slide runs completes the first at once: at every frame the
// current page is on, and once all is still it is the only page on, in the middle.
TEST_F(PageManagerTest, AMoveDuringASlideNeverLeavesThePageOnScreenHidden) {
    using Step = std::function<void(PageManager&)>;
    // Steps take the manager as an argument because every case builds a new one; a pointer
    // captured here would belong to a world that is gone.
    auto show = [](PageType t) { return Step([t](PageManager& m) { m.Show(t); }); };
    auto instant = [](PageType t) { return Step([t](PageManager& m) { m.Show(t, true); }); };
    const Step back = [](PageManager& m) { m.Back(); };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // one every `gap` frames
        int gap;
        PageType end;
        std::vector<PageType> stack;
    };
    // The expected stacks follow from the steps. In "show during back", Game pushes Main, Shop
    // pushes Game, going back removes Game, and DailyReward pushes Game again, which leaves Main
    // and Game. A gap of 0 runs the next step before a single frame has passed.
    const Case cases[] = {
        {"show during show",
         {show(PageType::Game), show(PageType::Shop)},
         5,
         PageType::Shop,
         {PageType::Main, PageType::Game}},
        {"back during show", {show(PageType::Game), back}, 5, PageType::Main, {}},
        {"back at once", {show(PageType::Game), back}, 0, PageType::Main, {}},
        {"three in as many frames",
         {show(PageType::Game), show(PageType::Shop), show(PageType::LearnPage)},
         1,
         PageType::LearnPage,
         {PageType::Main, PageType::Game, PageType::Shop}},
        {"show during back",
         {show(PageType::Game), show(PageType::Shop), back, show(PageType::DailyReward)},
         3,
         PageType::DailyReward,
         {PageType::Main, PageType::Game}},
        {"instant during show",
         {show(PageType::Game), instant(PageType::Main)},
         4,
         PageType::Main,
         {PageType::Main}},
        {"back to the page sliding out",
         {show(PageType::Game), show(PageType::Shop), back, back},
         2,
         PageType::Main,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FreshWorld();
        Build();
        for (const Step& step : c.steps) {
            step(*manager);
            for (int f = 0; f < c.gap; ++f) {
                Frames(1);
                // Checked on every frame between steps, since a late finish of the interrupted
                // slide could switch off the page that has become current.
                EXPECT_TRUE(Active(manager->GetCurrentPage())) << "frame " << f;
            }
        }
        // 40 frames are about 0.67 s, which must outlast the last slide for the end state below to
        // be at rest.
        for (int f = 0; f < 40; ++f) {
            Frames(1);
            ASSERT_TRUE(Active(manager->GetCurrentPage())) << "frame " << f;
        }
        // The instant case leaves Main where the slide left it; the others land in the middle.
        if (c.end == PageType::Main && c.stack.size() == 1) {
            // Only the instant case ends on Main with one page on the stack; the other cases
            // ending there have an empty one. The position is left unchecked here.
            EXPECT_EQ(ActivePages(), std::vector<PageType>{PageType::Main});
        } else {
            ExpectAlone(c.end);
        }
        EXPECT_EQ(manager->BackStack(), c.stack);
    }
}

TEST_F(PageManagerTest, ASecondManagerGoesAndTheFirstStays) {
    Build();
    GameObject* other = GameObject::Create("OtherPages");
    other->AddComponent<PageManager>();
    // The frame gives the second manager time to go. The lookup below shows that its whole object
    // is removed, not just the component.
    Frames(1);
    EXPECT_EQ(PageManager::Instance.Get(), manager);
    EXPECT_EQ(engine::World::FindByPath("OtherPages"), nullptr);
    ExpectAlone(PageType::Main);
}

TEST_F(PageManagerTest, TheRoundAndTheBackKeyReachThePagesThroughTheirHooks) {
    Build();
    EXPECT_FALSE(RoundShellHooks::IsGamePageCurrent());
    manager->Show(PageType::Game);
    // True as soon as Show returns, without a frame, because the current page changes when the
    // slide starts.
    EXPECT_TRUE(RoundShellHooks::IsGamePageCurrent());
    Settle();
    RoundShellHooks::OpenShop();
    EXPECT_EQ(manager->GetCurrentPage(), PageType::Shop);
    EXPECT_FALSE(RoundShellHooks::IsGamePageCurrent());
    Settle();
    ASSERT_TRUE(BackKey::noPopupBack);
    // The stack is Main and Game at this point, so the back key leads from Shop to Game.
    BackKey::noPopupBack();
    EXPECT_EQ(manager->GetCurrentPage(), PageType::Game);

    // Gone with the scene: the round falls back to its defaults, the back key to nothing.
    engine::World::Reset();
    EXPECT_FALSE(BackKey::noPopupBack);
    // With no manager left the hook answers true, so a round running without the shell behaves as
    // if its page were showing.
    EXPECT_TRUE(RoundShellHooks::IsGamePageCurrent());
}

TEST_F(PageManagerTest, TheScreenStaysOnExactlyWhileTheGamePageIsActive) {
    engine::Platform::SetScreenSleep(true);
    Build();
    // Added while the Game page is switched off, so the component must not hold the screen awake
    // until the page is first shown.
    Page(PageType::Game)->AddComponent<GamePageSleep>();
    Frames(1);
    EXPECT_TRUE(engine::Platform::ScreenSleepAllowed()) << "the game page is not shown yet";
    manager->Show(PageType::Game);
    Frames(1);
    EXPECT_FALSE(engine::Platform::ScreenSleepAllowed());
    Settle();
    manager->Show(PageType::LearnPage);
    Frames(5);
    // The current page is already LearnPage, but the Game page object stays active until the slide
    // ends. Sleep follows the object, not the current page.
    EXPECT_FALSE(engine::Platform::ScreenSleepAllowed()) << "still on screen while it slides out";
    Settle();
    EXPECT_TRUE(engine::Platform::ScreenSleepAllowed());
    manager->Back();
    Frames(1);
    // Coming back switches the page object on at the start of the slide, and one frame is enough
    // to keep the screen awake again.
    EXPECT_FALSE(engine::Platform::ScreenSleepAllowed());
}

}  // namespace
}  // namespace game

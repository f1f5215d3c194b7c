// Every page and popup of the real main scene on phones held upright and turned, desktop
// windows and notched screens, read from the objects' rectangles: the groups a player sees
// apart, everything drawn inside the safe area, every button and key big enough for a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/round/KeyboardKey.h"
#include "game/ui/Theme.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

// Rounding of the layout, in screen pixels.
constexpr float kSlack = 1.0f;
// A phone's short side spans about 411 dp whatever its pixels (1080 px at 2.625 per dp), and a
// browser's CSS pixel is a dp: the strictest reading of a screen's size, so it stands for
// desktop windows too.
constexpr float kShortSideDp = 1080 / Theme::UnitsPerDp;

struct Screen {
    const char* name;
    float width, height;  // device pixels
};
struct Notch {
    const char* name;
    float top, right, bottom, left;  // device pixels
    bool landscapeOnly;
};

const Screen kScreens[] = {
    {"540x960", 540, 960},
    {"720x1280", 720, 1280},
    {"1080x1920", 1080, 1920},
    {"1080x2400", 1080, 2400},
    {"1920x1080", 1920, 1080},
    // A phone turned: 915x412 CSS pixels at 2.625 device pixels each.
    {"915x412 css", 2402, 1082},
};
const Notch kNotches[] = {
    {"none", 0, 0, 0, 0, false},
    {"80,40", 80, 0, 40, 0, false},
    // A turned phone's cut-out at one side and its home bar along the bottom.
    {"side", 0, 0, 50, 120, true},
};

class ScreenLayout : public GamePageScene {
protected:
    void TearDown() override {
        engine::Platform::SimulateNotch(0, 0);
        engine::Platform::SetSystemInsets(0, 0, 0, 0);
        GamePageScene::TearDown();
    }

public:
    using GamePageScene::Click;
    using GamePageScene::Relaunch;
    using GamePageScene::TypeOnScreen;

    void Show(const Screen& s, const Notch& n) {
        engine::Platform::SetScreenSize(s.width, s.height);
        engine::Canvas::SetScreenSize(static_cast<int>(s.width), static_cast<int>(s.height));
        engine::Platform::SimulateNotch(n.top, n.bottom);
        engine::Platform::SetSystemInsets(n.top, n.right, n.bottom, n.left);
        Frames(1);
        engine::EventSystem::UpdateLayout();
    }
};

// A rectangle in screen pixels, y down.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
};

Box ScreenBox(engine::GameObject* obj) {
    engine::Vector2 c[4];
    engine::RectTransform::Of(obj)->GetWorldCorners(c);
    const engine::Vector2 a = engine::Canvas::CanvasToScreen(c[0]), b = engine::Canvas::CanvasToScreen(c[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box Union(Box a, const Box& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left + kSlack < b.right && b.left + kSlack < a.right && a.top + kSlack < b.bottom &&
           b.top + kSlack < a.bottom;
}

std::string Describe(const Box& b) {
    return "[" + std::to_string(static_cast<int>(b.left)) + "," + std::to_string(static_cast<int>(b.top)) +
           " " + std::to_string(static_cast<int>(b.Width())) + "x" +
           std::to_string(static_cast<int>(b.Height())) + "]";
}

// What is drawn of an object and its active children: the union of their visible graphics.
Box Drawn(engine::GameObject* obj) {
    std::vector<engine::Graphic*> graphics;
    obj->GetComponentsInChildren(graphics);
    Box box;
    for (engine::Graphic* g : graphics)
        if (g->IsEnabled() && g->GetColor().a > 0) box = Union(box, ScreenBox(g->GetGameObject()));
    return box;
}

struct PageCase {
    const char* name;
    std::function<void(ScreenLayout&)> open;
    const char* root;
    // Whose active children are the groups that must not overlap.
    const char* groups;
};

const PageCase kPages[] = {
    {"main page", [](ScreenLayout& s) { s.Relaunch(false); }, "Main/Pages/Main", "Main/Pages/Main"},
    {"game page",
     [](ScreenLayout& s) {
         s.Relaunch(true);
         s.TypeOnScreen(u"سلام");
     },
     "Main/Pages/Game", "Main/Pages/Game"},
    {"shop",
     [](ScreenLayout& s) {
         s.Relaunch(false);
         s.Click("Main/Pages/Main/Buttons/Shop");
     },
     "Main/Pages/Shop", "Main/Pages/Shop"},
    {"daily reward",
     [](ScreenLayout& s) {
         s.Relaunch(false);
         s.Click("Main/Pages/Main/Buttons/Shop");
         Frames(30);
         s.Click("Main/Pages/Shop/DailyRewardButton");
     },
     "Main/Pages/DailyReward", "Main/Pages/DailyReward"},
    // Claimed: the timer to the next day shows beside the cards.
    {"daily reward claimed",
     [](ScreenLayout& s) {
         s.Relaunch(false);
         s.Click("Main/Pages/Main/Buttons/Shop");
         Frames(30);
         s.Click("Main/Pages/Shop/DailyRewardButton");
         Frames(30);
         s.Click("Main/Pages/DailyReward/Days/Day1/Claim");
         Frames(200);
     },
     "Main/Pages/DailyReward", "Main/Pages/DailyReward"},
    {"how to play",
     [](ScreenLayout& s) {
         s.Relaunch(true);
         s.Click("Main/Pages/Game/LearnButton");
     },
     "Main/Pages/LearnPage", "Main/Pages/LearnPage"},
    {"settings",
     [](ScreenLayout& s) {
         s.Relaunch(false);
         s.Click("Main/Pages/Main/Buttons/Settings");
     },
     "Main/Popups/Settings", "Main/Popups/Settings/Panel"},
    {"statistics",
     [](ScreenLayout& s) {
         s.Relaunch(false);
         s.Click("Main/Pages/Main/Buttons/Stats");
     },
     "Main/Popups/Stats", "Main/Popups/Stats/Panel"},
    {"daily statistics",
     [](ScreenLayout& s) {
         s.Relaunch(false);
         s.Click("Main/Pages/Main/Buttons/Stats");
         Frames(30);
         s.Click("Main/Popups/Stats/Panel/Title/DailyButton");
     },
     "Main/Popups/DailyStats", "Main/Popups/DailyStats/Panel"},
};

// The groups of a page, apart; a group with nothing drawn (a layer waiting for its effects) is none.
void CheckGroups(engine::GameObject* parent) {
    struct Group {
        std::string name;
        Box box;
    };
    std::vector<Group> groups;
    for (const auto& child : parent->Children()) {
        if (!child->IsActiveInHierarchy()) continue;
        const Box box = Drawn(child.get());
        if (!box.Empty()) groups.push_back({child->GetName(), box});
    }
    for (size_t i = 0; i < groups.size(); ++i)
        for (size_t j = i + 1; j < groups.size(); ++j)
            EXPECT_FALSE(Overlap(groups[i].box, groups[j].box))
                << groups[i].name << " " << Describe(groups[i].box) << " over " << groups[j].name << " "
                << Describe(groups[j].box);
}

// Everything drawn inside the safe area, except what fills the whole screen (backdrops).
void CheckSafeArea(engine::GameObject* root) {
    const engine::PixelRect s = engine::Platform::SafeArea();
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    std::vector<engine::Graphic*> graphics;
    root->GetComponentsInChildren(graphics);
    for (engine::Graphic* g : graphics) {
        if (!g->IsEnabled() || g->GetColor().a <= 0) continue;
        const Box b = ScreenBox(g->GetGameObject());
        if (b.Empty()) continue;
        const bool fillsScreen = b.left <= kSlack && b.top <= kSlack && b.right >= screen.x - kSlack &&
                                 b.bottom >= screen.y - kSlack;
        if (fillsScreen) continue;
        EXPECT_TRUE(b.left >= s.x - kSlack && b.top >= s.y - kSlack && b.right <= s.Right() + kSlack &&
                    b.bottom <= s.Bottom() + kSlack)
            << g->GetGameObject()->GetName() << " " << Describe(b) << " leaves the safe area";
    }
}

// Every button at least 44 dp tall; keys 48 dp tall and 28 dp wide.
void CheckTouchSizes(engine::GameObject* root, float pxPerDp) {
    std::vector<engine::Button*> buttons;
    root->GetComponentsInChildren(buttons);
    ASSERT_FALSE(buttons.empty());
    for (engine::Button* b : buttons) {
        const Box box = ScreenBox(b->GetGameObject());
        const std::string name = b->GetGameObject()->GetName();
        if (b->GetGameObject()->GetComponent<KeyboardKey>()) {
            EXPECT_GE(box.Height() / pxPerDp, 48 - 0.1f) << "key " << name << " " << Describe(box);
            EXPECT_GE(box.Width() / pxPerDp, 28 - 0.1f) << "key " << name << " " << Describe(box);
        } else {
            EXPECT_GE(box.Height() / pxPerDp, 44 - 0.1f) << "button " << name << " " << Describe(box);
        }
    }
}

TEST_F(ScreenLayout, EveryPageFitsEveryScreenApartInsideTheSafeAreaAndBigEnoughToTouch) {
    for (const PageCase& page : kPages) {
        SCOPED_TRACE(page.name);
        // Opened upright, as a phone starts; then turned and notched as a player would.
        Show(kScreens[0], kNotches[0]);
        page.open(*this);
        Frames(2 * kSlideFrames);
        engine::GameObject* root = Find(page.root);
        ASSERT_TRUE(root && root->IsActiveInHierarchy());
        for (const Screen& screen : kScreens) {
            const bool landscape = screen.width > screen.height;
            for (const Notch& notch : kNotches) {
                if (notch.landscapeOnly && !landscape) continue;
                SCOPED_TRACE(std::string(screen.name) + " notch " + notch.name);
                Show(screen, notch);
                CheckGroups(Find(page.groups));
                CheckSafeArea(root);
                CheckTouchSizes(root, std::min(screen.width, screen.height) / kShortSideDp);
            }
        }
    }
}

// The window or the browser changes shape while a round runs: a turn relays the page, the
// keys drawn take the taps, and turning back puts every group where it was (its own rectangle:
// the typed row's tiles have grown meanwhile).
TEST_F(ScreenLayout, TurningThePhoneRelaysTheRoundAndTurningBackRestoresIt) {
    const std::string page = kGame;
    auto boxes = [&] {
        std::vector<Box> out;
        for (const auto& child : Find(page)->Children())
            if (child->IsActiveInHierarchy()) out.push_back(ScreenBox(child.get()));
        return out;
    };
    Show(kScreens[0], kNotches[0]);
    const std::vector<Box> upright = boxes();

    Show(kScreens[5], kNotches[2]);
    const Box board = Drawn(Find(page + "/Board")), keys = Drawn(Find(page + "/Keyboard"));
    EXPECT_TRUE(board.left >= keys.right || keys.left >= board.right)
        << "board " << Describe(board) << " and keyboard " << Describe(keys) << " not side by side";
    TypeOnScreen(u"سلام");
    EXPECT_EQ(TileText(0, 0), "س");
    EXPECT_EQ(TileText(0, 3), "م");
    EXPECT_EQ(TileText(0, 4), "");

    Show(kScreens[0], kNotches[0]);
    const std::vector<Box> back = boxes();
    ASSERT_EQ(back.size(), upright.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_NEAR(back[i].left, upright[i].left, kSlack) << i;
        EXPECT_NEAR(back[i].top, upright[i].top, kSlack) << i;
        EXPECT_NEAR(back[i].right, upright[i].right, kSlack) << i;
        EXPECT_NEAR(back[i].bottom, upright[i].bottom, kSlack) << i;
    }
}

}  // namespace
}  // namespace game::testing

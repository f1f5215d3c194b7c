// Every popup of the real main scene, open: each column on it holds its parts inside, none over
// another, and leaves no empty band at its top, between two parts or at its foot, so the panel
// is as tall as what it shows and nothing is cut off or drawn over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/StoreHealth.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/services/PopupRegistry.h"
#include "game/shell/TutorialManager.h"
#include "game/shell/UpdatePopup.h"
#include "game/ui/Column.h"
#include "scenarios/GamePageFixture.h"

namespace game::testing {
namespace {

// Rounding of the layout, in canvas units.
constexpr float kSlack = 0.5f;

class PopupLayout : public GamePageScene {
protected:
    void TearDown() override {
        engine::StoreHealth::Reset();
        GamePageScene::TearDown();
    }

public:
    using GamePageScene::Answer;
    using GamePageScene::Guess;
    using GamePageScene::OutOfGuesses;
    using GamePageScene::Relaunch;

    static engine::Rect CanvasRect(engine::GameObject* obj) {
        engine::Vector2 c[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    void FromMainPage(const char* button) {
        Relaunch(false);
        Click(std::string(kMainPage) + "/Buttons/" + button);
    }
    void FirstLaunch() {
        (*prefs)->DeleteKey(TutorialManager::TUTORIAL_SHOWN_KEY);
        (*prefs)->Save();
        Relaunch(false);
    }
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x + kSlack < b.Max().x && b.x + kSlack < a.Max().x && a.y + kSlack < b.Max().y &&
           b.y + kSlack < a.Max().y;
}

std::string Describe(const engine::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + "]";
}

// One column's parts against its box: inside its side padding, apart, and no band wider than the column's own
// spacing or padding (a Gap part covers the room it asks for).
void CheckColumn(Column* column) {
    engine::GameObject* obj = column->GetGameObject();
    SCOPED_TRACE(obj->GetName());
    const engine::Rect box = PopupLayout::CanvasRect(obj);
    struct Part {
        std::string name;
        engine::Rect rect;
    };
    std::vector<Part> parts;
    for (const auto& child : obj->Children())
        if (child->IsActiveInHierarchy())
            parts.push_back({child->GetName(), PopupLayout::CanvasRect(child.get())});
    ASSERT_FALSE(parts.empty());
    // Across, inside the side padding; down, inside the box (the bands are checked below).
    for (const Part& p : parts) {
        EXPECT_GE(p.rect.x, box.x + column->padding.left - kSlack)
            << p.name << " " << Describe(p.rect) << " in " << Describe(box);
        EXPECT_LE(p.rect.Max().x, box.Max().x - column->padding.right + kSlack)
            << p.name << " " << Describe(p.rect) << " in " << Describe(box);
        EXPECT_GE(p.rect.y, box.y - kSlack) << p.name << " " << Describe(p.rect) << " in " << Describe(box);
        EXPECT_LE(p.rect.Max().y, box.Max().y + kSlack)
            << p.name << " " << Describe(p.rect) << " in " << Describe(box);
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect)) << parts[i].name << " over " << parts[j].name;

    // From the top down (y grows upwards): the padding, then each part a spacing apart.
    std::sort(parts.begin(), parts.end(),
              [](const Part& a, const Part& b) { return a.rect.Max().y > b.rect.Max().y; });
    const float widest = std::max({column->spacing, column->padding.top, column->padding.bottom});
    EXPECT_LE(box.Max().y - parts.front().rect.Max().y, column->padding.top + kSlack)
        << "an empty band above " << parts.front().name;
    for (size_t i = 1; i < parts.size(); ++i)
        EXPECT_LE(parts[i - 1].rect.y - parts[i].rect.Max().y, widest + kSlack)
            << "an empty band between " << parts[i - 1].name << " and " << parts[i].name;
    EXPECT_LE(parts.back().rect.y - box.y, column->padding.bottom + kSlack)
        << "an empty band under " << parts.back().name;
}

struct LayoutCase {
    const char* name;
    std::function<void(PopupLayout&)> open;
    const char* root;
};

TEST_F(PopupLayout, EveryColumnHoldsItsPartsApartAndEndsUnderTheLast) {
    const LayoutCase cases[] = {
        {"statistics", [](PopupLayout& s) { s.FromMainPage("Stats"); }, "Main/Popups/Stats"},
        {"settings", [](PopupLayout& s) { s.FromMainPage("Settings"); }, "Main/Popups/Settings"},
        {"tutorial", [](PopupLayout& s) { s.FirstLaunch(); }, "Main/Popups/Tutorial"},
        {"other tab",
         [](PopupLayout& s) {
             s.Relaunch(false);
             engine::StoreHealth::Report(engine::StoreProblem::OpenElsewhere);
         },
         "Main/Popups/OpenElsewhere"},
        {"optional update",
         [](PopupLayout& s) {
             s.Relaunch(false);
             UpdatePopup::Instance->Show(false);
         },
         "Main/Popups/Update/Popup"},
        {"mandatory update",
         [](PopupLayout& s) {
             s.Relaunch(false);
             UpdatePopup::Instance->Show(true);
         },
         "Main/Popups/Update/Popup"},
        {"round end",
         [](PopupLayout& s) {
             s.Relaunch(true);
             s.Guess(s.Answer());
             Frames(4 * 60);
         },
         "Main/Pages/Game/RoundEndPopup"},
        // Last: a round left out of guesses brings its offer back at every launch.
        {"retry offer",
         [](PopupLayout& s) {
             s.Relaunch(true);
             s.OutOfGuesses();
         },
         "Main/Pages/Game/RetryPopup"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A returning player with a healthy store, unless the case says otherwise.
        engine::StoreHealth::Reset();
        (*prefs)->SetInt(TutorialManager::TUTORIAL_SHOWN_KEY, 1);
        (*prefs)->Save();
        c.open(*this);
        // Grown in (a retry offer opens 0.4 s after the last row).
        Frames(2 * kSlideFrames);
        engine::GameObject* root = Find(c.root);
        ASSERT_TRUE(root && root->IsActiveInHierarchy());
        ASSERT_FALSE(PopupRegistry::Paths().empty());
        engine::EventSystem::UpdateLayout();
        std::vector<Column*> columns;
        root->GetComponentsInChildren(columns);
        ASSERT_FALSE(columns.empty()) << "the panel is not laid out by a column";
        EXPECT_EQ(columns.front()->GetGameObject(), root->Find("Panel")) << "the panel's own column first";
        for (Column* column : columns) CheckColumn(column);
    }
}

}  // namespace
}  // namespace game::testing

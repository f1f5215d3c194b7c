// Skipping a draw must never leave a stale picture: every change the renderer can see marks a
// redraw, and writing back what is already there does not (or a window would never go idle).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

// A canvas holding a faded group with an image and a label, and a row laid out by a group.
struct Page {
    GameObject* canvas = nullptr;
    GameObject* group = nullptr;
    GameObject* icon = nullptr;
    GameObject* label = nullptr;
    GameObject* row = nullptr;
    Image* image = nullptr;
    RtlText* text = nullptr;
    CanvasGroup* fade = nullptr;

    // The page covers the kinds of thing the cases alter: plain transforms, an image, a label, a
    // group that fades both, and a row whose children are placed by layout rather than by hand.
    Page() {
        World::BuildScope scope;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform::Of(canvas);
        group = GameObject::Create("Group", canvas);
        RectTransform::Of(group)->Stretch();
        fade = group->AddComponent<CanvasGroup>();
        icon = GameObject::Create("Icon", group);
        RectTransform::Of(icon)->Place({0.5f, 0.5f}, {100, 100});
        image = icon->AddComponent<Image>();
        label = GameObject::Create("Label", group);
        RectTransform::Of(label)->Place({0.5f, 0.5f}, {300, 80}, {0, -200});
        text = label->AddComponent<RtlText>();
        text->SetText("سلام");
        row = GameObject::Create("Row", canvas);
        RectTransform::Of(row)->Place({0.5f, 0}, {600, 100});
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 10;
        // The keys get no position of their own, so a change of the row's spacing shows only
        // through the layout pass that moves them.
        for (int i = 0; i < 3; ++i) RectTransform::Of(GameObject::Create("Key" + std::to_string(i), row));
    }
};

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Canvas::SetScreenSize(540, 960);
        EventSystem::Install();
        page = std::make_unique<Page>();
        Settle();
    }
    void TearDown() override { World::Reset(); }
    // A frame drawn and the next one changing nothing: the state an idle window sleeps in.
    void Settle() {
        // The first step and layout let everything still pending mark its redraw, and Clear then
        // drops that mark. The second round is the real probe: if stepping or laying out an
        // unchanged page marks anything, the mark is still there when the test looks.
        World::Step(1 / 60.f);
        EventSystem::UpdateLayout();
        Redraw::Clear();
        World::Step(1 / 60.f);
        EventSystem::UpdateLayout();
    }
    // Page holds raw pointers into the world, which a reset leaves dangling. A new Page must
    // therefore follow each World::Reset before anything is read through it.
    std::unique_ptr<Page> page;
};

// One visible change and the name it is reported under. The apply step must leave the mark to the
// code it calls and never mark a redraw itself.
struct Change {
    const char* what;
    std::function<void(Page&)> apply;
};

TEST_F(RedrawTest, AStillPageAsksForNoDrawOnceDrawn) {
    // SetUp has already settled the page, so this reads the outcome of its second step and layout.
    EXPECT_FALSE(Redraw::Due()) << "stepping and laying out an unchanged page marked a redraw";
}

TEST_F(RedrawTest, EveryChangeThatShowsMarksARedraw) {
    const std::vector<Change> changes = {
        {"anchored position",
         [](Page& p) {
             // Each transform setter has a case of its own, because one that forgot to mark would
             // be hidden if another were called beside it.
             RectTransform::Of(p.icon)->SetAnchoredPosition({5, 0});
         }},
        {"size",
         [](Page& p) {
             RectTransform::Of(p.icon)->SetSizeDelta({120, 100});
         }},
        {"anchors",
         [](Page& p) {
             RectTransform::Of(p.icon)->SetAnchors({0, 0}, {1, 1});
         }},
        {"pivot",
         [](Page& p) {
             RectTransform::Of(p.icon)->SetPivot({0, 0});
         }},
        {"scale",
         [](Page& p) {
             RectTransform::Of(p.icon)->SetLocalScale({1.1f, 1, 1});
         }},
        {"rotation",
         [](Page& p) {
             RectTransform::Of(p.icon)->SetLocalEulerAngles({0, 30, 0});
         }},
        {"local position",
         [](Page& p) {
             RectTransform::Of(p.icon)->SetLocalPosition({3, 4, 0});
         }},
        {"stretch", [](Page& p) { RectTransform::Of(p.icon)->Stretch(10, 10, 10, 10); }},
        {"object hidden", [](Page& p) { p.icon->SetActive(false); }},
        {"object made", [](Page& p) { GameObject::Create("New", p.group); }},
        {"object destroyed", [](Page& p) { GameObject::Destroy(p.label); }},
        {"component destroyed", [](Page& p) { GameObject::Destroy(p.image); }},
        {"component added", [](Page& p) { p.label->AddComponent<Image>(); }},
        {"moved under another parent", [](Page& p) { p.icon->SetParent(p.canvas); }},
        {"drawing order", [](Page& p) { p.icon->SetAsLastSibling(); }},
        {"graphic disabled", [](Page& p) { p.image->SetEnabled(false); }},
        {"colour",
         [](Page& p) {
             p.image->SetColor({1, 0, 0, 1});
         }},
        {"alpha in the colour",
         [](Page& p) {
             // Only the fourth component differs from opaque white, so a setter that compared just
             // red, green and blue would be caught here.
             p.image->SetColor({1, 1, 1, 0.5f});
         }},
        {"button tint",
         [](Page& p) {
             // The page has no button, so the tint is set on the image directly and the mark has
             // to come from the image.
             p.image->SetStateTint({0.8f, 0.8f, 0.8f, 1});
         }},
        {"sprite", [](Page& p) { p.image->SetSprite("redraw_test_other"); }},
        {"image type", [](Page& p) { p.image->SetType(Image::Type::Filled); }},
        {"fill amount", [](Page& p) { p.image->SetFillAmount(0.5f); }},
        {"grey material", [](Page& p) { p.image->SetMaterial(Image::Material::Grey); }},
        {"text", [](Page& p) { p.text->SetText("سلام!"); }},
        {"font size", [](Page& p) { p.text->SetFontSize(20); }},
        {"bold", [](Page& p) { p.text->SetBold(true); }},
        {"alignment", [](Page& p) { p.text->SetAlignment(TextAnchor::UpperLeft); }},
        {"digits kept", [](Page& p) { p.text->SetPreserveNumbers(true); }},
        {"group alpha", [](Page& p) { p.fade->SetAlpha(0.5f); }},
        {"group interactable (button tints)", [](Page& p) { p.fade->SetInteractable(false); }},
        {"group disabled", [](Page& p) { p.fade->SetEnabled(false); }},
        {"screen size", [](Page&) { Canvas::SetScreenSize(1080, 1920); }},
        {"derived picture defined",
         [](Page&) {
             // Nothing on the page uses this name, yet defining it must mark a redraw: the
             // definition itself counts as a change, whoever draws the sprite.
             Sprite::Define("redraw_test_blur", {10, 10});
         }},
        {"layout input changed, seen once laid out",
         [](Page& p) {
             // The spacing is written straight into the field, with no setter to notice it. Only
             // the layout pass, on moving the keys, can mark the redraw, so the case has to run
             // that pass itself.
             p.row->GetComponent<HorizontalLayoutGroup>()->spacing = 40;
             EventSystem::UpdateLayout();
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Cases hide, destroy and move objects, so every one starts from a new world and a settled
        // page. The screen size goes back too, since one case changes it.
        World::Reset();
        Canvas::SetScreenSize(540, 960);
        page = std::make_unique<Page>();
        Settle();
        // A mark left over from building the page would let any case pass, so the test stops here
        // if one is found.
        ASSERT_FALSE(Redraw::Due());
        c.apply(*page);
        // No step or layout runs between the change and this check, so the call that made the
        // change must mark it at once rather than leave it to the next frame.
        EXPECT_TRUE(Redraw::Due()) << c.what << " changed the picture without marking a redraw";
    }
}

TEST_F(RedrawTest, WritingBackTheSameValuesMarksNothing) {
    Page& p = *page;
    // Each call below hands a setter the value it already holds, mostly read back through its own
    // getter, so a setter that marks without comparing first fails the test.
    RectTransform* rt = RectTransform::Of(p.icon);
    rt->SetAnchoredPosition(rt->GetAnchoredPosition());
    rt->SetSizeDelta(rt->GetSizeDelta());
    rt->SetLocalScale(rt->GetLocalScale());
    rt->SetLocalRotation(rt->GetLocalRotation());
    rt->SetAnchors(rt->GetAnchorMin(), rt->GetAnchorMax());
    // The icon and its image were never switched off, so true is the value they already have.
    p.icon->SetActive(true);
    p.image->SetEnabled(true);
    p.image->SetColor(p.image->GetColor());
    p.image->SetStateTint(p.image->GetStateTint());
    p.image->SetSprite(p.image->GetSprite());
    p.image->SetFillAmount(p.image->GetFillAmount());
    p.text->SetText(p.text->GetText());
    p.text->SetFontSize(p.text->GetFontSize());
    p.fade->SetAlpha(p.fade->GetAlpha());
    p.fade->SetInteractable(p.fade->IsInteractable());
    p.icon->SetSiblingIndex(p.icon->GetSiblingIndex());
    // The same size the fixture set, so nothing has to be scaled anew.
    Canvas::SetScreenSize(540, 960);
    // One check covers all the calls above, so a failure does not name the setter. Moving this
    // line up through the list finds it.
    EXPECT_FALSE(Redraw::Due());
}

TEST_F(RedrawTest, ASceneLoadMarksARedraw) {
    World::RegisterScene(7, "Seven", [] { RectTransform::Of(GameObject::Create("Other")); });
    // Settling after the registration leaves the load as the only thing that can mark.
    Settle();
    ASSERT_FALSE(Redraw::Due());
    World::LoadScene(7);
    // Read straight after the load, with no step in between.
    EXPECT_TRUE(Redraw::Due());
}

}  // namespace

// A button keeps its tint's verdict between frames and walks up the tree again only when
// something may have changed; every change a verdict hangs on must still reach the tint.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Canvas/Outer(group)/Inner(group)/Key(button), and a locked group on another branch.
struct Tree {
    GameObject* outer = nullptr;
    GameObject* inner = nullptr;
    GameObject* key = nullptr;
    GameObject* locked = nullptr;
    CanvasGroup* outerGroup = nullptr;
    CanvasGroup* innerGroup = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;

    // The key hangs below two groups left as they were created, so its first verdict is the normal
    // one, which every case asserts before its own steps. Outer and Locked are siblings, so the
    // lock touches the key only once a case moves it there.
    Tree() {
        World::BuildScope scope;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform::Of(canvas);
        outer = GameObject::Create("Outer", canvas);
        outerGroup = outer->AddComponent<CanvasGroup>();
        inner = GameObject::Create("Inner", outer);
        innerGroup = inner->AddComponent<CanvasGroup>();
        key = GameObject::Create("Key", inner);
        image = key->AddComponent<Image>();
        button = key->AddComponent<Button>();
        locked = GameObject::Create("Locked", canvas);
        locked->AddComponent<CanvasGroup>()->SetInteractable(false);
    }
};

void Frame() {
    World::Step(1 / 60.f);
}

// One way for the verdict to change. A frame runs between the two steps, so the button has already
// settled on the earlier state when the second step alters it.
struct Case {
    const char* what;
    std::function<void(Tree&)> before;  // applied, then a frame tints
    std::function<void(Tree&)> change;  // applied, then a frame must show it
    bool disabled;                      // else normal
};

TEST(ButtonTint, EveryChangeTheVerdictHangsOnReachesTheTintNextFrame) {
    const std::vector<Case> cases = {
        {"a group above turns non-interactable", [](Tree&) {},
         [](Tree& t) { t.outerGroup->SetInteractable(false); }, true},
        {"the group above turns interactable again", [](Tree& t) { t.outerGroup->SetInteractable(false); },
         [](Tree& t) { t.outerGroup->SetInteractable(true); }, false},
        {"the nearer group stops listening to the locked one above",
         [](Tree& t) { t.outerGroup->SetInteractable(false); },
         [](Tree& t) { t.innerGroup->SetIgnoreParentGroups(true); }, false},
        {"the locking group is destroyed", [](Tree& t) { t.outerGroup->SetInteractable(false); },
         [](Tree& t) { GameObject::Destroy(t.outerGroup); }, false},
        {"the button moves under a locked group", [](Tree&) {}, [](Tree& t) { t.key->SetParent(t.locked); },
         true},
        {"the button moves out of a locked group", [](Tree& t) { t.key->SetParent(t.locked); },
         [](Tree& t) { t.key->SetParent(t.inner); }, false},
        {"a locked group is added above", [](Tree&) {},
         [](Tree& t) {
             // Putting the wrapper in place also moves the key, and a move alone could renew the
             // verdict. The extra frame uses that up, so only the group added afterwards can bring
             // the disabled tint.
             GameObject* wrap = GameObject::Create("Wrap", t.inner);
             t.key->SetParent(wrap);
             Frame();
             wrap->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         true},
        {"a group locks while the button is hidden, then it shows again",
         [](Tree& t) { t.outer->SetActive(false); },
         [](Tree& t) {
             // The subtree has already been through a frame while hidden, and none runs between
             // the lock and the showing. The tint must catch up with a change made while the
             // button was inactive.
             t.innerGroup->SetInteractable(false);
             t.outer->SetActive(true);
         },
         true},
        {"the button itself turns non-interactable", [](Tree&) {},
         [](Tree& t) { t.button->SetInteractable(false); }, true},
    };
    for (const Case& c : cases) {
        // Some cases destroy a group or move the key for good, so each one gets a fresh tree.
        World::Reset();
        Canvas::SetScreenSize(540, 960);
        Tree tree;
        Frame();
        // Shows that a tint has been applied and there is a verdict to go stale. Without that the
        // later comparisons would mean nothing, so a failure here ends the test.
        ASSERT_EQ(tree.image->GetStateTint(), tree.button->normalColor) << c.what;
        c.before(tree);
        Frame();
        c.change(tree);
        Frame();
        EXPECT_EQ(tree.image->GetStateTint(),
                  c.disabled ? tree.button->disabledColor : tree.button->normalColor)
            << c.what;
        // Asks for the verdict directly as well: if this holds while the tint check fails, the
        // verdict is right and only its way to the image is stale.
        EXPECT_EQ(tree.button->IsInteractableInHierarchy(), !c.disabled) << c.what;
    }
    World::Reset();
}

// The colours are public fields: one written after the button woke shows on the next frame, as
// the pressed state does, with nothing in the tree having changed.
TEST(ButtonTint, ColoursWrittenLaterAndPressesShowWithoutATreeChange) {
    World::Reset();
    Canvas::SetScreenSize(540, 960);
    Tree tree;
    Frame();
    const Color red{1, 0, 0, 1};
    // A plain field write runs no button code, so the next frame has to pick up the colour even
    // though the verdict is unchanged.
    tree.button->normalColor = red;
    Frame();
    EXPECT_EQ(tree.image->GetStateTint(), red);
    tree.button->SetPressed(true);
    // No frame lies between the press and this check, so SetPressed must write the tint itself.
    EXPECT_EQ(tree.image->GetStateTint(), tree.button->pressedColor);
    tree.button->SetPressed(false);
    // The lock and the new colour fall into the same frame, and the tint must show the new grey
    // rather than the disabled colour the button had before.
    tree.outerGroup->SetInteractable(false);
    const Color grey{0.2f, 0.2f, 0.2f, 0.4f};
    tree.button->disabledColor = grey;
    Frame();
    EXPECT_EQ(tree.image->GetStateTint(), grey);
    World::Reset();
}

}  // namespace

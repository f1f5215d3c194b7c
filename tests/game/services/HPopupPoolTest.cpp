/*
 * Follows message popups through their life: taken from the pool, set up with a text, raised and
 * faded by simulated time, then hidden and queued for reuse. The fixture builds the same canvas
 * services a scene would, and the tests go through the pool's Instance. Time moves only through
 * Run, so the checks rest on sums of those calls against a life of about 3.3 s. The later tests
 * cover double returns, a pool that goes away and templates that give no usable popup.
 */
#include "game/services/HPopupPool.h"

#include <gtest/gtest.h>

#include "ServicesTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ShellServicesBuilder.h"
#include "game/services/HPopup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

class HPopupPoolTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The scope stays open to the end of SetUp, so the canvas has its size and the services
        // are complete before anything wakes.
        engine::World::BuildScope scope;
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform::Of(canvas)->SetSizeDelta({1080, 1920});
        ShellServicesBuilder::Build(canvas);
        layer = canvas->Find("MessagePopups");
    }

    // Dereferences the instance, so it may only be used while a pool exists. The test that
    // destroys the pool checks Instance directly after that.
    HPopupPool& Pool() { return *HPopupPool::Instance; }
    static float Y(HPopup* p) { return RectTransform::Of(p->GetGameObject())->GetLocalPosition().y; }
    static float Alpha(HPopup* p) { return p->GetAlphaGroup()->GetAlpha(); }

    GameObject* layer = nullptr;
};

TEST_F(HPopupPoolTest, MessageRisesFadesAndGoesBackToThePoolAtItsStartHeight) {
    ASSERT_TRUE(HPopupPool::Instance);
    HPopup* p = Pool().Get();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(p->GetGameObject()->GetParent(), layer);
    // Taken before Setup, which starts the rise; the end height and the return to the start are
    // both measured from it.
    const float start = Y(p);

    p->Setup("سکه کافی نیست");
    EXPECT_EQ(p->text->GetText(), "سکه کافی نیست");

    Run(0.25);
    EXPECT_FLOAT_EQ(Alpha(p), 1.f) << "opaque for the first 0.3 s";
    EXPECT_GT(Y(p), start);
    Run(1.75);  // 2 s: the rise is done
    EXPECT_NEAR(Y(p), start + 120, 1e-3);
    EXPECT_GT(Alpha(p), 0.f);
    EXPECT_LT(Alpha(p), 1.f);
    EXPECT_TRUE(p->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(Pool().IdleCount(), 0u);

    // 0.25 + 1.75 + 1.35 = 3.35 s, just past the end of the fade. The popup must by then be
    // hidden, queued and back at its start height, ready for the next caller.
    Run(1.35);  // past 3.3 s
    EXPECT_FALSE(p->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(Pool().IdleCount(), 1u);
    EXPECT_NEAR(Y(p), start, 1e-4);
    EXPECT_FALSE(p->IsAnimating());
}

TEST_F(HPopupPoolTest, ReusesThePopupThatFinishedFirstWithoutCreatingMore) {
    HPopup* a = Pool().Get();
    a->Setup("یک");
    // The gaps of 0.4 s set the order of finishing. When the third popup starts, the first is 0.8
    // s into its life and the second 0.4 s, so none is idle and each Get has to build a new one.
    Run(0.4);
    HPopup* b = Pool().Get();
    b->Setup("دو");
    Run(0.4);
    HPopup* c = Pool().Get();
    c->Setup("سه");
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    const float start = Y(c);
    EXPECT_GT(Y(a), start);  // already risen while the others start from the same place
    EXPECT_EQ(layer->GetChildCount(), 3u);

    Run(4);
    EXPECT_EQ(Pool().IdleCount(), 3u);
    EXPECT_NEAR(Y(a), start, 1e-4);
    EXPECT_NEAR(Y(b), start, 1e-4);

    HPopup* d = Pool().Get();
    EXPECT_EQ(d, a) << "first in, first out";
    EXPECT_TRUE(d->GetGameObject()->IsActiveSelf());
    // The second popup to finish comes out second, and the child count of 3 confirms that neither
    // call built another.
    EXPECT_EQ(Pool().Get(), b);
    EXPECT_EQ(layer->GetChildCount(), 3u);
}

TEST_F(HPopupPoolTest, SetupForcesFullAlphaScaleAndTextAlpha) {
    HPopup* p = Pool().Get();
    RectTransform* rt = RectTransform::Of(p->GetGameObject());
    p->GetAlphaGroup()->SetAlpha(0.4f);
    rt->SetLocalScale({0.5f, 0.5f, 1});
    engine::Color c = p->text->GetColor();
    // The whole colour is kept, not just its alpha, so the later comparison also shows that Setup
    // leaves red, green and blue alone.
    const engine::Color before = c;
    c.a = 0.2f;
    p->text->SetColor(c);

    p->Setup("");  // an empty message still runs its whole life
    EXPECT_FLOAT_EQ(Alpha(p), 1.f);
    EXPECT_EQ(rt->GetLocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(p->text->GetColor(), before);
    EXPECT_EQ(p->text->GetText(), "");
    Run(3.4);
    EXPECT_EQ(Pool().IdleCount(), 1u);
}

TEST_F(HPopupPoolTest, SetupAgainWhileAnimatingRestartsFromTheStartAndReturnsOnce) {
    HPopup* p = Pool().Get();
    const float start = Y(p);
    p->Setup("اول");
    Run(1.5);
    ASSERT_GT(Y(p), start + 60);

    p->Setup("دوم");
    EXPECT_EQ(p->text->GetText(), "دوم");
    EXPECT_NEAR(Y(p), start, 1e-4);
    EXPECT_FLOAT_EQ(Alpha(p), 1.f);
    // 1.5 + 2.5 = 4 s after the first Setup but only 2.5 s into the second life. A leftover
    // animation from the first would have hidden and returned the popup by now.
    Run(2.5);  // the first life's fade would have ended here
    EXPECT_TRUE(p->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(Pool().IdleCount(), 0u);
    Run(1);
    EXPECT_FALSE(p->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(Pool().IdleCount(), 1u) << "returned exactly once";
    EXPECT_NEAR(Y(p), start, 1e-4);

    // Two callers must never share one popup.
    HPopup* x = Pool().Get();
    HPopup* y = Pool().Get();
    EXPECT_EQ(x, p);
    EXPECT_NE(y, p);
}

TEST_F(HPopupPoolTest, ReturningTwiceQueuesOnce) {
    HPopup* p = Pool().Get();
    Pool().Return(p);
    Pool().Return(p);
    EXPECT_EQ(Pool().IdleCount(), 1u);
    EXPECT_TRUE(Warned("returned twice"));
    // A null return is ignored and leaves the queue as it was.
    Pool().Return(nullptr);
    EXPECT_EQ(Pool().IdleCount(), 1u);
}

TEST_F(HPopupPoolTest, PopupWhosePoolIsGoneHidesItselfWhenItsFadeEnds) {
    HPopup* p = Pool().Get();
    p->Setup("پیام");
    // The pool goes while the popup is still animating. The popup outlives it, has nowhere to
    // return to and must hide by its own means.
    GameObject::Destroy(HPopupPool::Instance.Get());
    engine::World::FlushDestroyed();
    ASSERT_FALSE(HPopupPool::Instance);
    Run(3.4);
    EXPECT_FALSE(p->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(Warned("no message pool"));
}

TEST_F(HPopupPoolTest, TemplateWithoutPopupStillGivesAWorkingPopup) {
    struct Case {
        const char* name;
        engine::Prefab prefab;
    };
    const Case cases[] = {
        {"no template", nullptr},
        {"template returns nothing", [](GameObject*) -> GameObject* { return nullptr; }},
        {"root without HPopup",
         [](GameObject* parent) {
             GameObject* g = GameObject::Create("Plain", parent);
             GameObject::Create("Label", g)->AddComponent<engine::Text>();
             return g;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        // The template is swapped on the live pool. It takes effect only when Get finds the queue
        // empty and has to build, which is why each round ends by taking the idle popup out.
        HPopupPool::Instance->popupTemplate = c.prefab;
        HPopup* p = Pool().Get();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(warnings.empty());
        ASSERT_TRUE(p->text);
        ASSERT_NE(p->GetAlphaGroup(), nullptr);
        p->Setup("x");
        EXPECT_EQ(p->text->GetText(), "x");
        Run(3.4);
        EXPECT_FALSE(p->GetGameObject()->IsActiveSelf());
        Pool().Get();  // empty the pool so the next case builds afresh
    }
}

TEST_F(HPopupPoolTest, TemplateLetsPressesThroughAndIsCentred) {
    HPopup* p = Pool().Get();
    ASSERT_NE(p->GetAlphaGroup(), nullptr);
    EXPECT_FALSE(p->GetAlphaGroup()->GetBlocksRaycasts());
    RectTransform* rt = RectTransform::Of(p->GetGameObject());
    EXPECT_EQ(rt->GetAnchorMin(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rt->GetAnchoredPosition(), (engine::Vector2{0, 0}));
    // The popup layer must be the last child of its parent, after everything else the builder put
    // there.
    EXPECT_EQ(layer->GetParent()->GetChild(layer->GetParent()->GetChildCount() - 1), layer);
}

}  // namespace
}  // namespace game

// The single-instance rule: which copy holds Instance, what a second copy does, what survives a
// scene load, and the announcement a waiting view subscribes to.
#include "game/services/Service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"

namespace game {
namespace {

// The first copy keeps Instance, a later one destroys itself, and the holder outlives scene loads.
class Keeper : public engine::Behaviour,
               public Service<Keeper, SecondCopy::DestroysItself, ServiceLifetime::Process> {
public:
    std::string tag;
    int handedOver = 0;
    bool awakeFinished = false;

protected:
    void Awake() override {
        // For a losing copy ClaimInstance runs the callback on the holder and returns false.
        // Leaving Awake here keeps the loser from doing the rest of its set-up, so awakeFinished
        // is set only on a copy that won.
        if (!ClaimInstance([](Keeper& first) { first.handedOver++; })) return;
        awakeFinished = true;
    }
};

class Newest : public engine::Behaviour,
               public Service<Newest, SecondCopy::ReplacesFirst, ServiceLifetime::Scene> {
protected:
    // The result can be ignored, because a newer copy of this service takes Instance over.
    void Awake() override { ClaimInstance(); }
};

template <class T>
T* Make(const char* name) {
    // With no BuildScope open the component wakes inside this call, so Instance can be checked
    // straight after it.
    return engine::GameObject::Create(name)->AddComponent<T>();
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        // An empty scene, so that LoadScene has something to load that adds no objects.
        engine::World::RegisterScene(1, "Main", [] {});
    }
    void TearDown() override { engine::World::Reset(); }
};

TEST_F(ServiceTest, ASecondCopyOfAFirstWinsServiceHandsOverAndIsGoneAtOnce) {
    Keeper* first = Make<Keeper>("first");
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<Keeper> second;
    {
        engine::World::BuildScope scope;  // wakes it on closing; outside a frame it is freed at once
        second = Make<Keeper>("second");
        EXPECT_TRUE(second);
    }
    EXPECT_FALSE(second) << "gone at once";
    EXPECT_EQ(Keeper::Instance.Get(), first);
    EXPECT_EQ(first->handedOver, 1);
    EXPECT_TRUE(first->awakeFinished);
    EXPECT_EQ(engine::World::FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(ServiceTest, AProcessServiceOutlivesSceneLoadsAndASceneServiceDoesNot) {
    // Loaded before the services are made, so the second load is the one they have to live
    // through.
    engine::World::LoadScene(1);
    engine::Ref<Keeper> keeper = Make<Keeper>("keeper");
    engine::Ref<Newest> newest = Make<Newest>("newest");
    engine::World::LoadScene(1);
    engine::World::FlushDestroyed();
    EXPECT_TRUE(keeper);
    EXPECT_EQ(Keeper::Instance, keeper);
    EXPECT_FALSE(newest);
    EXPECT_FALSE(Newest::Instance);
}

TEST_F(ServiceTest, ANewerCopyOfAReplacingServiceTakesOverAndLeavesTheOlderAlone) {
    engine::Ref<Newest> older = Make<Newest>("older");
    Newest* newer = Make<Newest>("newer");
    EXPECT_EQ(Newest::Instance.Get(), newer);
    EXPECT_TRUE(older);
    // Only the holder goes; the older copy is still alive but does not get Instance back.
    engine::GameObject::Destroy(newer->GetGameObject());
    EXPECT_FALSE(Newest::Instance) << "no fallback to the older copy";
}

TEST_F(ServiceTest, EveryClaimIsAnnouncedAndALosingCopyIsNot) {
    std::vector<bool> seen;  // whether Instance was already set when the handler ran
    engine::Subscription s =
        Keeper::OnInstanceClaimed.Subscribe([&] { seen.push_back(bool(Keeper::Instance)); });
    Make<Keeper>("first");
    Make<Keeper>("second");
    // One entry, so the second copy was not announced; its value is true, so Instance was set
    // before the handler ran.
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    // Removes the holder, so the next copy can claim again. The subscription is not lost with the
    // world.
    engine::World::Reset();
    Make<Keeper>("after a reset");
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace game

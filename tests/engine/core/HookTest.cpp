/*
 * Checks that a hook holds one callable at a time and that the Subscription returned by Bind
 * decides how long it stays. Dropping or resetting the current handle empties the hook, while a
 * displaced handle has no further effect on it.
 */
#include "engine/core/Hook.h"

#include <gtest/gtest.h>

namespace {

TEST(Hook, EmptyUntilBoundAndEmptyAgainWhenTheHandleGoes) {
    engine::Hook<int(int)> hook;
    EXPECT_FALSE(hook);
    {
        engine::Subscription binding = hook.Bind([](int x) { return x * 2; });
        ASSERT_TRUE(hook);
        EXPECT_EQ(hook(21), 42);
        EXPECT_TRUE(binding.Active());
    }
    EXPECT_FALSE(hook);
}

TEST(Hook, AnOlderHandleNeverClearsANewerBinding) {
    // The next scene binds before the old one's objects are destroyed.
    engine::Hook<int()> hook;
    engine::Subscription older = hook.Bind([] { return 1; });
    engine::Subscription newer = hook.Bind([] { return 2; });
    // The second Bind displaced the first at once, before any Reset.
    EXPECT_FALSE(older.Active());
    older.Reset();
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook(), 2);
    newer.Reset();
    EXPECT_FALSE(hook);
}

TEST(Hook, AHandleMayOutliveItsHook) {
    engine::Subscription binding;
    {
        engine::Hook<void()> hook;
        binding = hook.Bind([] {});
    }
    EXPECT_FALSE(binding.Active());
    // The hook is already gone, so Reset must not reach back into it.
    binding.Reset();
}

}  // namespace

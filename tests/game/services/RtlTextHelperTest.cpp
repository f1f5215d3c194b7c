/*
 * Checks how a left-to-right timer such as 12:05 is wrapped in direction marks, joined to
 * right-to-left text and put into labels. The first tests compare plain strings. The label tests
 * go through an RtlText and a plain Text, which SetLtrTimer handles differently.
 */
#include "game/services/RtlTextHelper.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RtlText.h"

namespace game {
namespace {

// Written as UTF-8 escapes because the marks themselves would be invisible in the source.
const std::string L = "\xE2\x80\x8E";
const std::string R = "\xE2\x80\x8F";

TEST(RtlTextHelperTest, MarksAreTheDirectionCharacters) {
    EXPECT_EQ(RtlTextHelper::Lrm, L);
    EXPECT_EQ(RtlTextHelper::Rlm, R);
}

TEST(RtlTextHelperTest, LtrAndCombine) {
    struct Case {
        std::string prefix, timer, combined;
    };
    const Case cases[] = {
        {"", "", ""},
        {"", "12:05", L + "12:05" + R},
        {"زمان", "", "زمان"},
        {"زمان", "12:05", "زمان " + L + "12:05" + R},
    };
    // An empty timer adds neither marks nor a space, and an empty prefix adds no leading space.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix + "|" + c.timer);
        EXPECT_EQ(RtlTextHelper::CombineRtlWithLtrTimer(c.prefix, c.timer), c.combined);
    }
    EXPECT_EQ(RtlTextHelper::Ltr(""), "");
    EXPECT_EQ(RtlTextHelper::Ltr("12:05"), L + "12:05" + R);
}

class RtlTextHelperLabels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        auto* g = engine::GameObject::Create("Labels");
        rtl = engine::GameObject::Create("Rtl", g)->AddComponent<engine::RtlText>();
        plain = engine::GameObject::Create("Plain", g)->AddComponent<engine::Text>();
        // Starts right-to-left, so that a change of direction by the helper can be seen.
        plain->SetRightToLeft(true);
    }
    void TearDown() override { engine::World::Reset(); }
    engine::RtlText* rtl = nullptr;
    engine::Text* plain = nullptr;
};

TEST_F(RtlTextHelperLabels, SetLtrTimer) {
    RtlTextHelper::SetLtrTimer(rtl, "3");
    EXPECT_EQ(rtl->GetText(), L + "3" + R);
    EXPECT_TRUE(rtl->GetPreserveNumbers());
    EXPECT_EQ(rtl->DisplayText(), L + "3" + R) << "digits stay ASCII";

    // A plain label gets the bare timer without marks; its whole direction is switched instead.
    RtlTextHelper::SetLtrTimer(plain, "01:02:03");
    EXPECT_EQ(plain->GetText(), "01:02:03");
    EXPECT_FALSE(plain->IsRightToLeft());

    RtlTextHelper::SetLtrTimer(nullptr, "1");  // ignored
}

TEST_F(RtlTextHelperLabels, SetRtlWithLtrTimer) {
    RtlTextHelper::SetRtlWithLtrTimer(rtl, "باقی", "05:00");
    EXPECT_EQ(rtl->GetText(), "باقی " + L + "05:00" + R);
    EXPECT_TRUE(rtl->GetPreserveNumbers());

    RtlTextHelper::SetRtlWithLtrTimer(plain, "باقی", "");
    EXPECT_EQ(plain->GetText(), "باقی");
    // Still true from SetUp, which builds new labels for each test.
    EXPECT_TRUE(plain->IsRightToLeft()) << "only SetLtrTimer changes a plain label's direction";

    RtlTextHelper::SetRtlWithLtrTimer(nullptr, "a", "b");
}

}  // namespace
}  // namespace game

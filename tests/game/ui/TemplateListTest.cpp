// The template list: one row per item, in order, and a rebuild that leaves no old row behind.
#include "game/ui/TemplateList.h"

#include <string>
#include <vector>

#include "UiPieceFixture.h"
#include "engine/ui/RtlText.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"

namespace game {
namespace {

using TemplateListTest = UiPieceTest;

// Rebuilds lists through callbacks that turn a parent and an index into a row, and checks what
// Count and Row then report. The first test goes from three rows to two to none inside a column
// and follows an old row through its destruction; the second uses a callback that returns null for
// some items, and a list with no callback.
TEST_F(TemplateListTest, RebuildMakesOneRowPerItemInOrderAndDropsTheOldOnes) {
    // The callback reads this by reference, so assigning new days before a rebuild changes the
    // rows' text; it must hold at least as many entries as the rebuild asks for.
    std::vector<std::string> days = {"روز ۱", "روز ۲", "روز ۳"};
    int made = 0;
    Column* column = Place::Centre(Column::Build(canvas, "Days"), {900, 1600});
    TemplateList* list = TemplateList::Build(column->GetGameObject(), [&](engine::GameObject* parent, int i) {
        ++made;
        engine::RtlText* label = Ui::Label(parent, "Day" + std::to_string(i + 1), days[i], Theme::Body);
        return column->Add(label, {600, 100})->GetGameObject();
    });
    list->Rebuild(3);
    ASSERT_EQ(list->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(list->Row(i), nullptr);
        EXPECT_EQ(list->Row(i)->GetComponent<engine::RtlText>()->GetText(), days[i]);
    }
    EXPECT_GT(CanvasRect(list->Row(0)).y, CanvasRect(list->Row(2)).y) << "first day on top";

    engine::GameObject* oldFirst = list->Row(0);
    days = {"الف", "ب"};
    list->Rebuild(2);
    // The old row is asked before the flush further down; oldFirst must not be used after that.
    EXPECT_TRUE(oldFirst->IsDestroyed());
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Row(1)->GetComponent<engine::RtlText>()->GetText(), "ب");
    EXPECT_EQ(list->Row(2), nullptr);
    EXPECT_EQ(list->Row(-1), nullptr);
    // Three calls for the first rebuild and two for the second: rows are made anew, not reused.
    EXPECT_EQ(made, 5);
    engine::World::FlushDestroyed();
    EXPECT_EQ(column->GetGameObject()->GetChildCount(), 2u) << "no old row left in the layout";

    list->Rebuild(0);
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(TemplateListTest, ARowTheTemplateSkipsIsLeftOut) {
    TemplateList* list = TemplateList::Build(canvas, [](engine::GameObject* parent, int i) {
        return i % 2 ? nullptr : Ui::Node(parent, "Row" + std::to_string(i));
    });
    list->Rebuild(5);
    // Items 0, 2 and 4 make rows, 1 and 3 return null. Row counts only the kept rows, so Row(2) is
    // item 4.
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Row(2)->GetName(), "Row4");

    TemplateList* none = TemplateList::Build(Ui::Node(canvas, "Other"), nullptr);
    none->Rebuild(4);  // a warning, no rows, no crash
    EXPECT_EQ(none->Count(), 0);
}

}  // namespace
}  // namespace game

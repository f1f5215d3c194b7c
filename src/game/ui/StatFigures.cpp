/*
 * Lays out figures in fixed-size cells: Row reserves the width in a column, Cell fills it one
 * figure at a time, and SetNumber later writes to the label that Cell returned.
 */
#include "game/ui/StatFigures.h"

#include "engine/ui/RectTransform.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/Column.h"
#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

// The width must be known before any cell exists, so `cells` has to match the number of Cell calls
// that follow. There is one gap fewer than cells: three take 3 * 256 + 2 * 24 = 816.
engine::GameObject* StatFigures::Row(Column* column, const char* name, int cells) {
    engine::HorizontalLayoutGroup* row = Ui::Row(column->GetGameObject(), name, Theme::SpaceM);
    const float width =
        static_cast<float>(cells) * CellSize.x + static_cast<float>(cells - 1) * Theme::SpaceM;
    return column->Add(row->GetGameObject(), {width, CellSize.y});
}

engine::RtlText* StatFigures::Cell(engine::GameObject* row, const char* name, const char* caption) {
    engine::GameObject* cell = Place::Size(Ui::Node(row, name), CellSize);
    engine::RtlText* value =
        Place::Top(Ui::Label(cell, "Value", "0", Theme::StatFigure), {CellSize.x, ValueHeight});
    // The caption starts where the number's 108 units end and takes the remaining 60 of the cell's
    // 168.
    Place::Top(Ui::Label(cell, "Caption", caption, Theme::PanelCaption),
               {CellSize.x, CellSize.y - ValueHeight}, ValueHeight);
    return value;
}

void StatFigures::SetNumber(const engine::Ref<engine::RtlText>& label, const std::string& text) {
    // A label that is already gone is skipped.
    if (engine::RtlText* l = label.Get()) l->SetText(RtlTextHelper::Ltr(text));
}

}  // namespace game

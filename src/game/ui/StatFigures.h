// The statistics popups' figures: rows of cells, each a number above its caption.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RtlText.h"

namespace game {

class Column;

class StatFigures {
public:
    static constexpr engine::Vector2 CellSize{256, 168};
    static constexpr float ValueHeight = 108;

    // A row of `cells` figures, the next part of `column`.
    static engine::GameObject* Row(Column* column, const char* name, int cells);
    // One figure of `row`; returns the label of its number.
    static engine::RtlText* Cell(engine::GameObject* row, const char* name, const char* caption);
    // Digits keep their order inside the right-to-left label.
    static void SetNumber(const engine::Ref<engine::RtlText>& label, const std::string& text);
};

}  // namespace game

// Places the active children of an element in a row, a column or a grid. Rows and grids can
// start from the right, which is how our right-to-left pages read.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    // Where the block of children sits when it does not fill the rect (0..1 per axis; y: 1 = top).
    Vector2 childAlignment{0.5f, 0.5f};
    virtual void ApplyLayout() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    static Vector2 PreferredSize(RectTransform* rt);
};

// A row (horizontal) or column (vertical) of children.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool reverseArrangement = false;  // row: first child at the right; column: first child at the bottom
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    void ApplyLayout() override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal(horizontal) {}

private:
    bool horizontal;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    bool startAxisHorizontal = true;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void ApplyLayout() override;
};

}  // namespace engine

/*
 * Computes positions and sizes for a group's children and writes them into their RectTransforms.
 * Both ApplyLayout methods collect the children with LayoutChildren, work in coordinates measured
 * from the group's edges inside its padding, and hand each centre and size to PlaceChild, which
 * converts them to an anchored position. The group's own rect must be settled before the call,
 * since it is read but not changed here.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps sibling order, which decides the arrangement. Children without a RectTransform are left
// out and take no space.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    GameObject* g = GetGameObject();
    for (size_t i = 0; i < g->GetChildCount(); ++i) {
        GameObject* ch = g->GetChild(i);
        if (ch->IsDestroyed() || !ch->IsActiveSelf()) continue;
        if (auto* le = ch->GetComponent<LayoutElement>(); le && le->ignoreLayout) continue;
        if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::PreferredSize(RectTransform* rt) {
    // PlaceChild writes the size delta, so the next pass reads back the size given by the last one
    // unless a LayoutElement overrides it. An override of 0 counts; a negative one does not.
    Vector2 s = rt->GetSizeDelta();
    if (auto* le = rt->GetGameObject()->GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

// Children are placed by their centre relative to the group's lower-left corner, anchored there,
// so that their own pivot and scale (tile highlights) do not disturb the grid.
static void PlaceChild(RectTransform* group, RectTransform* child, Vector2 centreFromLowerLeft,
                       Vector2 size) {
    Rect r = group->GetRect();
    // With both anchors at one point the parent's size adds nothing, so the size delta is the
    // child's whole size.
    child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    child->SetSizeDelta(size);
    Vector2 pivot = child->GetPivot();
    Vector2 centre{r.x + centreFromLowerLeft.x, r.y + centreFromLowerLeft.y};
    // Anchored position is from the parent's centre (anchors at 0.5) to the child's pivot.
    Vector2 parentCentre{r.x + r.width / 2, r.y + r.height / 2};
    // Moves from the centre to the pivot: a child 100 wide with pivot x = 0 gets a pivot position
    // 50 to the left of its centre.
    Vector2 pivotPos{centre.x + (pivot.x - 0.5f) * size.x, centre.y + (pivot.y - 0.5f) * size.y};
    child->SetAnchoredPosition(pivotPos - parentCentre);
}

void LinearLayoutGroup::ApplyLayout() {
    RectTransform* self = RectTransform::Of(GetGameObject());
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    Rect r = self->GetRect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float mainAvail = horizontal ? innerW : innerH;
    float crossAvail = horizontal ? innerH : innerW;
    bool controlMain = horizontal ? childControlWidth : childControlHeight;
    bool controlCross = horizontal ? childControlHeight : childControlWidth;
    bool expandMain = horizontal ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = horizontal ? childForceExpandHeight : childForceExpandWidth;

    std::vector<Vector2> sizes;
    // There is one gap fewer than there are children; the early return for an empty list keeps
    // size() - 1 from wrapping.
    float total = spacing * static_cast<float>(kids.size() - 1);
    float flexSum = 0;
    std::vector<float> flex;
    for (auto* k : kids) {
        Vector2 s = PreferredSize(k);
        float f = 0;
        if (auto* le = k->GetGameObject()->GetComponent<LayoutElement>())
            f = horizontal ? le->flexibleWidth : le->flexibleHeight;
        // Forced expansion gives a share of 1 to children that ask for none, while larger shares
        // set by a LayoutElement stand.
        if (expandMain && f <= 0) f = 1;
        flex.push_back(std::max(0.f, f));
        flexSum += std::max(0.f, f);
        sizes.push_back(s);
        total += horizontal ? s.x : s.y;
    }
    float spare = mainAvail - total;
    // Shares matter only when the group controls the main size. With 400 available, two children
    // of 100 and spacing 20, spare is 180; shares of 1 and 2 add 60 and 120, giving 160 + 20 + 220
    // = 400.
    if (controlMain && spare > 0 && flexSum > 0) {
        for (size_t i = 0; i < kids.size(); ++i) {
            float add = spare * flex[i] / flexSum;
            (horizontal ? sizes[i].x : sizes[i].y) += add;
        }
        total = mainAvail;
    }
    if (controlCross && expandCross)
        for (auto& s : sizes) (horizontal ? s.y : s.x) = crossAvail;

    // Offset of the whole block along the main axis.
    float align = horizontal ? childAlignment.x : (1 - childAlignment.y);
    // A block longer than the room starts at 0 and runs past the far end.
    float start = std::max(0.f, mainAvail - total) * align;
    float cursor = start;
    for (size_t n = 0; n < kids.size(); ++n) {
        size_t i = n;
        Vector2 s = sizes[i];
        float mainSize = horizontal ? s.x : s.y;
        float crossSize = horizontal ? s.y : s.x;
        float crossAlign = horizontal ? childAlignment.y : childAlignment.x;
        // Slack times alignment gives the near edge, and half the size leads to the centre: 200
        // available, size 100 and alignment 1 give 100 + 50 = 150.
        float crossOff = (crossAvail - crossSize) * crossAlign + crossSize / 2;
        float mainCentre = cursor + mainSize / 2;
        Vector2 c;
        if (horizontal) {
            float x = reverseArrangement ? innerW - mainCentre : mainCentre;
            c = {padding.left + x, padding.bottom + crossOff};
        } else {
            // Columns run from the top down unless reversed.
            float y = reverseArrangement ? mainCentre : innerH - mainCentre;
            c = {padding.left + crossOff, padding.bottom + y};
        }
        PlaceChild(self, kids[i], c, s);
        cursor += mainSize + spacing;
    }
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* self = RectTransform::Of(GetGameObject());
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    Rect r = self->GetRect();
    int n = static_cast<int>(kids.size());
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    int cols, rows;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        // Rounds up so that a partly filled last row counts: 7 children in 3 columns give (7 + 2)
        // / 3 = 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        // One spacing is added to the width because n cells have n - 1 gaps: width 320, cell 100
        // and spacing 10 give 330 / 110 = 3 columns. At least one column is kept however narrow
        // the group is.
        cols = std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / (cellSize.x + spacing.x))));
        rows = (n + cols - 1) / cols;
    }
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float offX = padding.left + (innerW - blockW) * childAlignment.x;
    // Measured from the top, so alignment y = 1 leaves no slack above the block. A block larger
    // than the room gives negative slack and overhangs according to the alignment.
    float offTop = padding.top + (innerH - blockH) * (1 - childAlignment.y);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // In a grid of 3 columns and 2 rows, child 4 lands at column 1, row 1 when filling along
        // rows, and at column 2, row 0 when filling down columns.
        int col = startAxisHorizontal ? i % cols : i / rows;
        int row = startAxisHorizontal ? i / cols : i % rows;
        // Mirroring the index leaves the block in place and reverses only the order, so a short
        // last row filled along the horizontal axis has its gap on the left.
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        float cx = offX + col * (cellSize.x + spacing.x) + cellSize.x / 2;
        float cyFromTop = offTop + row * (cellSize.y + spacing.y) + cellSize.y / 2;
        // Rows were counted from the top, but PlaceChild wants the height above the lower edge.
        PlaceChild(self, kids[i], {cx, r.height - cyFromTop}, cellSize);
    }
}

}  // namespace engine

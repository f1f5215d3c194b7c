/*
 * Lays a panel's parts out in one of two ways, chosen at the start of ApplyLayout. Upright, it
 * gives spanning parts their width and leaves the stacking to VerticalLayoutGroup. Wide, WideParts
 * sorts the parts into above, two stacks and below, Measure sums them, and ApplyWide places them
 * itself. WideSize uses the same measure, so the size Shape gives the panel and the places inside
 * it agree.
 */
#include "game/ui/Column.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/ui/Place.h"
#include "game/ui/Ui.h"

namespace game {

Column* Column::Build(engine::GameObject* parent, const std::string& name, float spacing, Insets padding) {
    return On(Ui::Node(parent, name), spacing, padding);
}

Column* Column::On(engine::GameObject* panel, float spacing, Insets padding) {
    auto* column = panel->AddComponent<Column>();
    column->spacing = spacing;
    // Insets runs left, bottom, right, top, another order than this list, so each side is passed
    // by name.
    column->padding = {padding.left, padding.right, padding.top, padding.bottom};
    column->childAlignment = {0.5f, 1};
    return column;
}

engine::GameObject* Column::Add(engine::GameObject* part, engine::Vector2 size) {
    Place::Size(part, size);
    // Remembered because the real width is known only at layout time, when ApplyLayout or
    // ApplyWide fills it in.
    if (size.x <= 0) spanning.emplace_back(part);
    return part;
}

// The gap is a part of its own and so brings a second spacing. With spacing 24, Gap(40) makes a
// part 16 tall and the next part starts 64 below the last instead of 24. A height under the
// spacing still moves it by a whole spacing.
engine::GameObject* Column::Gap(float height) {
    engine::GameObject* gap = Ui::Node(GetGameObject(), "Gap" + std::to_string(++gaps));
    // The gap's own spacing already counts towards the room asked for.
    return Place::Size(gap, {0, std::max(0.f, height - spacing)});
}

float Column::ContentHeight() const {
    float total = padding.top + padding.bottom;
    const auto parts = LayoutChildren();
    for (engine::RectTransform* part : parts) total += PreferredSize(part).y;
    // Three parts have two spacings between them. The size is unsigned, so without the check an
    // empty column would wrap to a huge count.
    if (!parts.empty()) total += spacing * static_cast<float>(parts.size() - 1);
    return total;
}

void Column::FitHeight() {
    auto* rt = engine::RectTransform::Of(GetGameObject());
    // Wide, the upright height waits for the turn back.
    if (wide)
        upright.y = ContentHeight();
    else
        rt->SetSizeDelta({rt->GetSizeDelta().x, ContentHeight()});
}

engine::GameObject* Column::Side(engine::GameObject* part, int side) {
    // Rows made again (a list's) leave their old entries behind.
    sides.erase(std::remove_if(sides.begin(), sides.end(), [](const Sided& s) { return !s.part; }),
                sides.end());
    // A second call for the same part adds another entry, and WideParts lets the later one win.
    // The clamp matters because side indexes two-element arrays.
    sides.push_back({part, std::clamp(side, 0, 1)});
    return part;
}

std::vector<Column::WidePart> Column::WideParts() const {
    std::vector<WidePart> out;
    for (engine::RectTransform* part : LayoutChildren()) {
        int side = -1;
        for (const Sided& s : sides)
            if (s.part.Get() == part->GetGameObject()) side = s.side;
        bool spans = false;
        for (const auto& ref : spanning)
            if (ref.Get() == part->GetGameObject()) spans = true;
        out.push_back({part, side, PreferredSize(part), spans});
    }
    // With no sided part, first stays at the end and neither range below matches, so the parts all
    // keep -1.
    size_t first = out.size(), last = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i].side >= 0) {
            first = std::min(first, i);
            last = i;
        }
    // Fills in the parts without a side: -1, 0, -1, 1, -1 becomes -1, 0, 0, 1, 2. Sided parts thus
    // end up in one unbroken run, which Measure and ApplyWide rely on when they handle the band
    // once.
    int previous = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        int& side = out[i].side;
        if (side >= 0)
            previous = side;
        else if (i > first && i < last)
            side = previous;
        else if (i > last && first < out.size())
            side = 2;
    }
    return out;
}

Column::WideMeasure Column::Measure(const std::vector<WidePart>& parts) const {
    WideMeasure m;
    int count[2] = {0, 0};
    bool band = false;
    for (const WidePart& p : parts) {
        if (p.side == 0 || p.side == 1) {
            // A spanning part was added with no width of its own, so sideWidth stands in for it.
            m.width[p.side] = std::max(m.width[p.side], p.spans ? sideWidth : p.size.x);
            m.height[p.side] += p.size.y + (count[p.side]++ > 0 ? spacing : 0);
            // Both stacks together count as one block, however many parts they hold.
            if (!band) ++m.blocks;
            band = true;
        } else {
            if (!p.spans) m.spanningWidth = std::max(m.spanningWidth, p.size.x);
            m.spanningHeight += p.size.y;
            ++m.blocks;
        }
    }
    // The gap counts only when both stacks have parts.
    m.stacks = m.width[0] + m.width[1] + (count[0] > 0 && count[1] > 0 ? sideGap : 0);
    m.band = std::max(m.height[0], m.height[1]);
    return m;
}

engine::Vector2 Column::WideSize() const {
    const WideMeasure m = Measure(WideParts());
    // A title of 100, stacks of 300 and 200, a button of 120 and spacing 20 make three blocks: 220
    // + 300 + 2 x 20 = 560.
    const float height = m.spanningHeight + m.band + static_cast<float>(std::max(0, m.blocks - 1)) * spacing;
    return {padding.left + padding.right + std::max(m.stacks, m.spanningWidth),
            padding.top + padding.bottom + height};
}

void Column::Shape(bool toWide) {
    if (sides.empty()) return;
    auto* rt = engine::RectTransform::Of(GetGameObject());
    // Saved only on the change to wide; a repeated Shape(true) would otherwise store the wide size
    // as the upright one. Both tests need the old state, so wide is set after them.
    if (toWide && !wide) upright = rt->GetSizeDelta();
    if (!toWide && wide) rt->SetSizeDelta(upright);
    wide = toWide;
    if (wide) rt->SetSizeDelta(WideSize());
}

void Column::ApplyWide() {
    const engine::Rect r = engine::RectTransform::Of(GetGameObject())->GetRect();
    const float innerW = r.width - padding.left - padding.right;
    const std::vector<WidePart> parts = WideParts();
    const WideMeasure m = Measure(parts);
    // Centred across, as the upright column's parts are; heights from the panel's lower edge.
    auto place = [&](engine::RectTransform* part, float centreX, float top, engine::Vector2 size) {
        part->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        part->SetSizeDelta(size);
        const engine::Vector2 pivot = part->GetPivot();
        // Turns a centre and a top edge, measured from the panel's lower left corner, into an
        // offset of the part's pivot from the panel's centre. In a panel 1000 wide, a part 200
        // wide centred at 250 with pivot x 0 gets 250 - 100 - 500 = -350.
        part->SetAnchoredPosition({centreX + (pivot.x - 0.5f) * size.x - r.width / 2,
                                   top - size.y / 2 + (pivot.y - 0.5f) * size.y - r.height / 2});
    };
    // Spare width is shared equally by both sides; when the stacks are too wide they start at the
    // left padding.
    const float left = padding.left + std::max(0.f, innerW - m.stacks) / 2;
    // Stack 0 ends at the right. With widths 300 and 200, a gap of 40 and left at 80, the centres
    // are 470 and 180.
    const float centreX[2] = {left + m.stacks - m.width[0] / 2, left + m.width[1] / 2};
    float top = r.height - padding.top;
    // Set at the first sided part. In a band of 300, a stack of 200 with sideAlignment 0.5 starts
    // 50 below the band's top.
    float stackTop[2] = {0, 0};
    bool band = false;
    for (const WidePart& p : parts) {
        if (p.side == 0 || p.side == 1) {
            // Each stack where sideAlignment puts it in the band the taller one makes.
            if (!band)
                for (int s = 0; s < 2; ++s) stackTop[s] = top - (m.band - m.height[s]) * (1 - sideAlignment);
            // Steps past the whole band once, after the stack tops were taken from it; later sided
            // parts move only their own stack's top.
            if (!band) top -= m.band + spacing;
            band = true;
            const engine::Vector2 size{p.spans ? m.width[p.side] : p.size.x, p.size.y};
            place(p.rt, centreX[p.side], stackTop[p.side], size);
            stackTop[p.side] -= size.y + spacing;
            continue;
        }
        place(p.rt, padding.left + innerW / 2, top, {p.spans ? innerW : p.size.x, p.size.y});
        top -= p.size.y + spacing;
    }
}

void Column::ApplyLayout() {
    if (wideWhen == WideWhen::OwnShape && !sides.empty()) {
        const engine::Rect r = engine::RectTransform::Of(GetGameObject())->GetRect();
        // Only the arrangement changes here, not the panel's size. A square counts as upright.
        wide = r.width > r.height;
    } else if (wideWhen == WideWhen::ParentShape) {
        if (engine::RectTransform* parent = engine::RectTransform::Of(GetGameObject())->ParentRect()) {
            const engine::Vector2 room = parent->GetSize();
            Shape(room.x > room.y);
        }
    }
    // Tested after the shape checks above, which may have just changed it. Returning here keeps
    // the base class from stacking the parts over the wide arrangement.
    if (wide) {
        ApplyWide();
        return;
    }
    const float width =
        engine::RectTransform::Of(GetGameObject())->GetRect().width - padding.left - padding.right;
    // Also undoes the width a spanning part was given by a wide pass. Parts that no longer exist
    // are skipped.
    for (const auto& ref : spanning)
        if (engine::GameObject* part = ref.Get()) {
            auto* rt = engine::RectTransform::Of(part);
            rt->SetSizeDelta({width, rt->GetSizeDelta().y});
        }
    VerticalLayoutGroup::ApplyLayout();
}

}  // namespace game

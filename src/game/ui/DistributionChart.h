// Six horizontal bars, one per guess that won a round, each as long as its count against the
// largest and growing from the right as Persian reads; one bar may be highlighted (the round just
// won). A zero count keeps a short bar, so every row shows its 0.
//
// Objects it makes: NAME, NAME/Bar1 … NAME/Bar6 (the bars), each with Value (its count) and
// Guess (its guess number, ۱ … ۶, at the bar's right).
#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RtlText.h"

namespace game {

class DistributionChart : public engine::Behaviour {
public:
    static constexpr int Rows = 6;
    // The shortest bar: room for a count of two digits.
    static constexpr float MinBarWidth = 84;
    static constexpr float GuessWidth = 64;

    std::array<engine::Ref<engine::Image>, Rows> bars;
    std::array<engine::Ref<engine::RtlText>, Rows> values;

    // `size` on the parent's centre; the rows share its height.
    static DistributionChart* Build(engine::GameObject* parent, const std::string& name,
                                    engine::Vector2 size);

    // `highlight` is the row (0 … 5) of the bar to mark, -1 (or anything outside) for none. A
    // negative count (a damaged record) shows as 0.
    void Show(const std::array<int, Rows>& counts, int highlight);
    int Highlighted() const { return highlighted; }

    // How long a bar of `count` is when the longest count is `largest` and bars may reach `track`.
    static float BarWidth(int count, int largest, float track);

private:
    float track = 0;
    float rowHeight = 0;
    int highlighted = -1;
};

}  // namespace game

/*
 * Builds a progress ring from two copies of one ring picture, a full track and an arc whose fill
 * amount shows the progress. The arc's image holds the only copy of the value: both SetProgress
 * forms end there and Progress reads it back.
 */
#include "game/ui/ProgressRing.h"

#include <cmath>

#include "game/ui/Place.h"
#include "game/ui/Ui.h"

namespace game {

ProgressRing* ProgressRing::Build(engine::GameObject* parent, const std::string& name, float diameter,
                                  engine::Color colour, engine::Color trackColour) {
    engine::GameObject* obj = Place::Centre(Ui::Node(parent, name), {diameter, diameter});
    engine::Image* under = Place::Fill(Ui::Icon(obj, "Track", "ring", trackColour));
    engine::Image* arc = Place::Fill(Ui::Icon(obj, "Fill", "ring", colour));
    arc->SetType(engine::Image::Type::Filled);
    arc->SetFillMethod(engine::Image::FillMethod::Radial360);
    arc->SetFillClockwise(true);
    arc->SetFillAmount(0);
    auto* ring = obj->AddComponent<ProgressRing>();
    ring->track = under;
    ring->fill = arc;
    return ring;
}

void ProgressRing::SetProgress(float amount) {
    // Not a number is caught here because it fails every comparison, so a range check could let it
    // through.
    if (engine::Image* arc = fill.Get()) arc->SetFillAmount(std::isnan(amount) ? 0.f : amount);
}

void ProgressRing::SetProgress(int done, int target) {
    // Testing the target first keeps zero out of the division, and the casts keep the fraction: 3
    // of 5 gives 0.6, where whole numbers would give 0. 7 of 5 passes on 1.4.
    SetProgress(target < 1 || done <= 0 ? 0.f : static_cast<float>(done) / static_cast<float>(target));
}

float ProgressRing::Progress() const {
    const engine::Image* arc = fill.Get();
    return arc ? arc->GetFillAmount() : 0.f;
}

}  // namespace game

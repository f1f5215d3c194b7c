/*
 * Switches the game page between its daily and endless look according to the record the round
 * controller holds. Start subscribes to the controller's round-started event, Refresh does all the
 * drawing from the current record, and OnDestroy ends the subscription.
 */
#include "game/daily/DailyRoundLook.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/daily/DailyRoundRecord.h"
#include "game/round/RoundController.h"

namespace game {

std::string DailyRoundLook::LabelFor(int day) {
    return "واژهٔ روز " + engine::RtlText::ToPersianDigits(std::to_string(day));
}

void DailyRoundLook::Start() {
    if (RoundController* round = RoundController::Instance.Get())
        roundStarted = round->OnRoundStarted.Subscribe(this, &DailyRoundLook::Refresh);
    // Drawn once here too, as a round started before the subscription would not show until the
    // next one.
    Refresh();
}

void DailyRoundLook::OnDestroy() {
    roundStarted.Reset();
}

void DailyRoundLook::Refresh() {
    RoundController* round = RoundController::Instance.Get();
    // The record's dynamic type decides: another kind of round casts to null, and having no
    // controller also gives the endless look.
    const auto* daily = round ? dynamic_cast<const DailyRoundRecord*>(&round->Record()) : nullptr;
    for (const auto& ref : powerUps)
        if (engine::Button* button = ref.Get()) {
            button->SetInteractable(!daily);
            // The power-ups are pictures: grey is their own picture without colour.
            if (auto* image = button->GetGameObject()->GetComponent<engine::Image>())
                image->SetMaterial(daily ? engine::Image::Material::Grey : engine::Image::Material::Normal);
        }
    if (engine::GameObject* obj = scores.Get()) obj->SetActive(!daily);
    if (engine::RtlText* label = dailyLabel.Get()) {
        label->GetGameObject()->SetActive(daily != nullptr);
        if (daily) label->SetText(LabelFor(daily->Day()));
    }
}

}  // namespace game

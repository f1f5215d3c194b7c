/*
 * Writes the amounts to show into up to four labels. Start listens for a manager being claimed,
 * and SubscribeToManager ties Redraw to the current one, both at once and after each such
 * announcement.
 */
#include "game/economy/CurrencyUI.h"

#include "engine/ui/RtlText.h"
#include "game/economy/CurrencyManager.h"

namespace game {

std::string CurrencyUI::FormatCount(int value) {
    std::string digits = std::to_string(value);
    if (value < 0) return "\u200E" + digits + "\u200F";
    return digits;
}

void CurrencyUI::Write(const engine::Ref<engine::Text>& label, int value) {
    if (!label) return;
    if (auto* rtl = dynamic_cast<engine::RtlText*>(label.Get())) rtl->SetPreserveNumbers(true);
    label->SetText(FormatCount(value));
}

void CurrencyUI::Redraw() {
    CurrencyManager* manager = CurrencyManager::Instance.Get();
    if (!manager) return;
    Write(coinText, manager->Shown(CurrencyType::Coin));
    Write(hintWordText, manager->Shown(CurrencyType::HintWord));
    Write(hintRemoveThreeKeyboard, manager->Shown(CurrencyType::HintKeyboard));
    Write(skipText, manager->Shown(CurrencyType::Skip));
}

void CurrencyUI::Start() {
    // Subscribed even when a manager already exists, so a later replacement is noticed too.
    managerClaimed = CurrencyManager::OnInstanceClaimed.Subscribe(this, &CurrencyUI::SubscribeToManager);
    SubscribeToManager();
}

void CurrencyUI::SubscribeToManager() {
    // Drops the earlier manager's subscription before the null test, so the view does not stay
    // tied to it when there is no successor.
    changed.Reset();
    CurrencyManager* manager = CurrencyManager::Instance.Get();
    if (!manager) return;
    // Redraw first, so a view made after a change shows it at once.
    Redraw();
    changed = manager->OnCurrencyChanged.Subscribe(this, &CurrencyUI::Redraw);
}

}  // namespace game

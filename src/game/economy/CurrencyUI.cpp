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
    Write(coinText, manager->Coins());
    Write(hintWordText, manager->HintWord());
    Write(hintRemoveThreeKeyboard, manager->HintKeyboard());
    Write(skipText, manager->Skip());
}

void CurrencyUI::Start() {
    started = true;
    Subscribe();
}

void CurrencyUI::OnEnable() {
    // The waiting routine stops when the view is switched off; pick it up again.
    if (started && !subscribedTo) Subscribe();
}

void CurrencyUI::Subscribe() {
    if (CurrencyManager::Instance) {
        // Redraw first, so a view made after a change shows it at once.
        Redraw();
        subscribedTo = CurrencyManager::Instance;
        subscribedTo->OnCurrencyChanged.Add(this, &CurrencyUI::Redraw);
        return;
    }
    StartCoroutine(WaitForManager());
}

engine::Routine CurrencyUI::WaitForManager() {
    while (!CurrencyManager::Instance) co_await engine::NextFrame();
    if (!subscribedTo) Subscribe();
}

void CurrencyUI::OnDestroy() {
    if (subscribedTo) subscribedTo->OnCurrencyChanged.Remove(this, &CurrencyUI::Redraw);
}

}  // namespace game

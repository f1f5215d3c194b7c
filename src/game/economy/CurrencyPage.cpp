/*
 * Builds a page's row of currency counters and finds the counter a flight should land on.
 * MakeCounters connects each value label to one CurrencyUI and remembers the counters by type. A
 * static list shared by the pages keeps them in the order they were enabled; OnEnable and
 * OnDisable maintain it, and LandingFor searches it from the end.
 */
#include "game/economy/CurrencyPage.h"

#include <algorithm>

#include "game/ui/Place.h"
#include "game/ui/Theme.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

struct Kind {
    const char* name;
    const char* sprite;
};

Kind KindOf(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coin:
            return {"Coin", "icon_coin"};
        case CurrencyType::HintWord:
            return {"HintWord", "icon_hint_word"};
        case CurrencyType::HintKeyboard:
            return {"HintKeyboard", "icon_hint_keyboard"};
        case CurrencyType::Skip:
            return {"Skip", "icon_skip"};
    }
    return {"Coin", "icon_coin"};
}

// Sets both the icon's size and the inset of the value label, so the two change together.
constexpr float kIcon = 60;

}  // namespace

void CurrencyPage::MakeCounters(engine::GameObject* bar, std::initializer_list<CurrencyType> types) {
    const auto n = static_cast<float>(types.size());
    engine::HorizontalLayoutGroup* row = Ui::Row(bar, "Currencies", Theme::SpaceS);
    // There is one gap fewer than counters: three take 3 * 210 = 630 plus two gaps. The max keeps
    // an empty list from giving a negative gap.
    const engine::Vector2 size{n * CounterSize.x + std::max(0.f, n - 1) * Theme::SpaceS, CounterSize.y};
    engine::RectTransform::Of(row->GetGameObject())->Place({1, 0.5f}, size, {-Theme::Margin, 0}, {1, 0.5f});
    auto* currencyView = row->GetGameObject()->AddComponent<CurrencyUI>();
    // Each type should appear once: a repeated one takes over the view's label, and the earlier
    // counter is no longer redrawn.
    for (CurrencyType type : types) {
        const Kind kind = KindOf(type);
        Counter* counter = Place::Size(
            Ui::Counter(row->GetGameObject(), kind.name, kind.sprite, Theme::BarCounterValue), CounterSize);
        counter->icon->GetRectTransform()->SetSizeDelta({kIcon, kIcon});
        Place::Fill(counter->value.Get(), {0, 0, kIcon + Theme::SpaceS, 0});
        counters.push_back({type, counter});
        engine::Ref<engine::Text>* slot = nullptr;
        switch (type) {
            case CurrencyType::Coin:
                slot = &currencyView->coinText;
                break;
            case CurrencyType::HintWord:
                slot = &currencyView->hintWordText;
                break;
            case CurrencyType::HintKeyboard:
                slot = &currencyView->hintRemoveThreeKeyboard;
                break;
            case CurrencyType::Skip:
                slot = &currencyView->skipText;
                break;
        }
        if (slot) *slot = counter->value.Get();
    }
    view = currencyView;
}

Counter* CurrencyPage::CounterOf(CurrencyType type) const {
    for (const Entry& e : counters)
        if (e.type == type) return e.counter.Get();
    return nullptr;
}

// The list is created on the first call, so its use does not depend on the order in which static
// objects of different files are initialized.
std::vector<engine::Ref<CurrencyPage>>& CurrencyPage::Shown() {
    static std::vector<engine::Ref<CurrencyPage>> shown;
    return shown;
}

engine::RectTransform* CurrencyPage::LandingFor(CurrencyType type) {
    auto& shown = Shown();
    // Newest first. A page without a counter for this type is passed over, so the flight can still
    // land on a page shown earlier.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        CurrencyPage* page = it->Get();
        if (!page || !page->IsActiveAndEnabled()) continue;
        if (Counter* counter = page->CounterOf(type);
            counter && counter->GetGameObject()->IsActiveInHierarchy())
            return counter->GetGameObject()->GetComponent<engine::RectTransform>();
    }
    return nullptr;
}

void CurrencyPage::OnEnable() {
    auto& shown = Shown();
    // Pages gone since (a scene replaced) leave nothing behind.
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [this](const engine::Ref<CurrencyPage>& r) { return !r || r.Get() == this; }),
                shown.end());
    // The erase above also took out this page, so enabling it again moves it to the end without a
    // second entry.
    shown.emplace_back(this);
    OnShown();
}

void CurrencyPage::OnDisable() {
    auto& shown = Shown();
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [this](const engine::Ref<CurrencyPage>& r) { return !r || r.Get() == this; }),
                shown.end());
    // Runs after the removal, so LandingFor no longer offers this page when the subclass reacts.
    OnHidden();
}

}  // namespace game

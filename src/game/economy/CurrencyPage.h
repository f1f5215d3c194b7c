// The base of a page that shows its own currency counters (the shop, the daily reward): it
// builds them in the page's bar, live through a CurrencyUI, and while the page is on screen the
// flights of those currencies land on them, so a reward claimed there flies to a counter the
// player sees. Of several such pages on screen (during a slide), the one shown last wins.
//
// Objects it makes under the bar: Currencies (a row; CurrencyUI), Currencies/Coin, HintWord,
// HintKeyboard, Skip for the types asked for (Counter: "Icon", "Value").
#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/CurrencyUI.h"
#include "game/ui/Counter.h"

namespace game {

class CurrencyPage : public engine::Behaviour {
public:
    static constexpr engine::Vector2 CounterSize{210, 66};

    // On `page` (a subclass, for a page with its own logic), with counters for `types` in a
    // row from the right end of `bar`.
    template <class Page = CurrencyPage>
    static Page* Build(engine::GameObject* page, engine::GameObject* bar,
                       std::initializer_list<CurrencyType> types) {
        Page* built = page->AddComponent<Page>();
        built->MakeCounters(bar, types);
        return built;
    }

    Counter* CounterOf(CurrencyType type) const;
    CurrencyUI* View() const { return view.Get(); }

    // Where a flight of `type` lands: the counter of the page shown last that is on screen and
    // has one; null when none is.
    static engine::RectTransform* LandingFor(CurrencyType type);

protected:
    // The page's own reaction to being shown and hidden; the counters' part is done already.
    virtual void OnShown() {}
    virtual void OnHidden() {}

private:
    void OnEnable() final;
    void OnDisable() final;
    void MakeCounters(engine::GameObject* bar, std::initializer_list<CurrencyType> types);
    static std::vector<engine::Ref<CurrencyPage>>& Shown();

    struct Entry {
        CurrencyType type;
        engine::Ref<Counter> counter;
    };
    std::vector<Entry> counters;
    engine::Ref<CurrencyUI> view;
};

}  // namespace game

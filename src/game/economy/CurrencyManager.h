// The one owner of the four currency balances: loads them once at start-up, writes all four to
// the preferences store after every change and announces each change with OnCurrencyChanged.
#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/CurrencyType.h"
#include "game/services/Service.h"

namespace game {

class CurrencyManager
    : public engine::Behaviour,
      public Service<CurrencyManager, SecondCopy::DestroysItself, ServiceLifetime::Process> {
public:
    static constexpr const char* COIN_KEY = "Currency_Coin";
    static constexpr const char* HINT_WORD_KEY = "Currency_HintWord";
    static constexpr const char* HINT_KEYBOARD_KEY = "Currency_HintKeyboard";
    static constexpr const char* SKIP_KEY = "Currency_Skip";

    // Loads the balances; a missing (or unreadable) key takes the active configuration's
    // first-run default and all four are written back. Raises OnCurrencyChanged.
    void Initialize();
    // Adds to a balance (saturating at the int range), saves, raises the event. A negative
    // amount is refused with a warning: taking currency goes through Spend.
    void Add(CurrencyType type, int amount);
    // Takes `amount` when the balance covers it; false (nothing saved, no event) otherwise,
    // and for a negative amount or an unknown type.
    bool Spend(CurrencyType type, int amount);
    // 0 for an unknown type.
    int Get(CurrencyType type) const;

    int Coins() const { return balances[0]; }
    int HintWord() const { return balances[1]; }
    int HintKeyboard() const { return balances[2]; }
    int Skip() const { return balances[3]; }

    // What the counters show: the balance less what a running show still has to count onto
    // them. The store always holds the whole balance; only the counters wait.
    int Shown(CurrencyType type) const;
    // A show that animates an amount already added keeps it off the counters, then gives it
    // back in steps; each release redraws the counters. Unknown types and amounts below 1 do nothing.
    void HoldFromCounters(CurrencyType type, int amount);
    void ReleaseToCounters(CurrencyType type, int amount);

    // The preferences key of a currency; nullptr for an unknown type.
    static const char* KeyOf(CurrencyType type);

    engine::Event<> OnCurrencyChanged;

protected:
    void Awake() override;

private:
    static bool IsKnown(CurrencyType type);
    void Save();

    std::array<int, 4> balances{};
    std::array<int, 4> held{};
};

}  // namespace game

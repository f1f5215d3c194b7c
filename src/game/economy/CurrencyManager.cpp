/*
 * Keeps the four balances in an array indexed by the enum's value and mirrors them in the
 * preferences store. Initialize has to run before Add or Spend: a save writes all four slots, so
 * slots not yet loaded would replace the stored balances with zeros. A second array, held, is
 * subtracted in Shown alone and is not stored, so delaying a counter leaves the real balance
 * untouched.
 */
#include "game/economy/CurrencyManager.h"

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/GameEconomyConfigSO.h"

namespace game {

namespace {
// Initialize and Save pair slot i with kOrder[i], while Add, Spend and Get index by the enum's
// value, so this order must match the enumerators 0 to 3.
constexpr CurrencyType kOrder[] = {CurrencyType::Coin, CurrencyType::HintWord, CurrencyType::HintKeyboard,
                                   CurrencyType::Skip};
}

void CurrencyManager::Awake() {
    ClaimInstance();
}

// A cast can put any int32_t into the enum, so callers test here before using a type as an index;
// 4 or -1 would fall outside the four slots.
bool CurrencyManager::IsKnown(CurrencyType type) {
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v <= 3;
}

const char* CurrencyManager::KeyOf(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coin:
            return COIN_KEY;
        case CurrencyType::HintWord:
            return HINT_WORD_KEY;
        case CurrencyType::HintKeyboard:
            return HINT_KEYBOARD_KEY;
        case CurrencyType::Skip:
            return SKIP_KEY;
    }
    return nullptr;
}

void CurrencyManager::Initialize() {
    // Declared outside the branch because config may point at it until the defaults are read.
    GameEconomyConfigSO fallback;
    const GameEconomyConfigSO* config = nullptr;
    if (ConfigManager::Instance) {
        config = &ConfigManager::Instance->GetActiveConfig();
    } else {
        engine::Log::Warning(
            "CurrencyManager: no ConfigManager; first-run amounts come from the built-in asset");
        fallback = GameEconomyConfigSO::LoadAsset();
        config = &fallback;
    }
    const int defaults[] = {config->defaultCoins, config->defaultHintWord, config->defaultHintKeyboard,
                            config->defaultSkip};

    auto& prefs = engine::Preferences::Global();
    bool mustSave = false;
    for (size_t i = 0; i < 4; ++i) {
        const std::string key = KeyOf(kOrder[i]);
        if (!prefs.HasKey(key)) {
            balances[i] = defaults[i];
            mustSave = true;
            continue;
        }
        // The store hands back the default for a value kept under another type, so two
        // different defaults tell a real integer from a damaged entry.
        const int value = prefs.GetInt(key, 0);
        // A stored 7 reads as 7 both times; a damaged entry reads as 0, then -1, and is replaced.
        if (prefs.GetInt(key, -1) != value) {
            engine::Log::Warning("Stored balance " + key + " is not an integer; using the first-run amount " +
                                 std::to_string(defaults[i]));
            balances[i] = defaults[i];
            mustSave = true;
            continue;
        }
        balances[i] = value;
    }
    // Waits for the loop to end, since Save writes every slot and the later ones are not loaded
    // before then.
    if (mustSave) Save();
    OnCurrencyChanged.Invoke();
}

void CurrencyManager::Add(CurrencyType type, int amount) {
    if (amount < 0) {
        engine::Log::Warning("CurrencyManager.Add refused a negative amount: " + std::to_string(amount));
        return;
    }
    if (IsKnown(type)) {
        int& balance = balances[static_cast<size_t>(type)];
        // Balances have no cap, but an int cannot go past its range without undefined behaviour.
        const int64_t sum = static_cast<int64_t>(balance) + amount;
        // With 2147483000 held and 1000 added, the 64-bit sum 2147484000 is past the range, so the
        // balance stops at 2147483647.
        balance = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    }
    Save();
    OnCurrencyChanged.Invoke();
}

bool CurrencyManager::Spend(CurrencyType type, int amount) {
    if (!IsKnown(type)) return false;
    // A negative price would hand out currency through the door that only takes it.
    if (amount < 0) {
        engine::Log::Warning("CurrencyManager.Spend refused a negative amount: " + std::to_string(amount));
        return false;
    }
    int& balance = balances[static_cast<size_t>(type)];
    // The amount is at least 0 here, so a spend that passes cannot leave a negative balance: 30
    // from 50 leaves 20, and 60 is refused.
    if (balance < amount) return false;
    balance -= amount;
    Save();
    OnCurrencyChanged.Invoke();
    return true;
}

int CurrencyManager::Get(CurrencyType type) const {
    return IsKnown(type) ? balances[static_cast<size_t>(type)] : 0;
}

// Spend checks the whole balance, not this figure, so the result can be negative: 100 with 40 held
// shows 60, and after spending 80 it shows -20.
int CurrencyManager::Shown(CurrencyType type) const {
    return IsKnown(type) ? balances[static_cast<size_t>(type)] - held[static_cast<size_t>(type)] : 0;
}

void CurrencyManager::HoldFromCounters(CurrencyType type, int amount) {
    if (!IsKnown(type) || amount <= 0) return;
    int& h = held[static_cast<size_t>(type)];
    const int64_t sum = static_cast<int64_t>(h) + amount;
    h = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    OnCurrencyChanged.Invoke();
}

void CurrencyManager::ReleaseToCounters(CurrencyType type, int amount) {
    if (!IsKnown(type) || amount <= 0) return;
    int& h = held[static_cast<size_t>(type)];
    // Releasing more than is held stops at 0, so uneven steps cannot lift the counters above the
    // balance.
    h = amount >= h ? 0 : h - amount;
    OnCurrencyChanged.Invoke();
}

void CurrencyManager::Save() {
    auto& prefs = engine::Preferences::Global();
    for (size_t i = 0; i < 4; ++i) prefs.SetInt(KeyOf(kOrder[i]), balances[i]);
    prefs.Save();
}

}  // namespace game

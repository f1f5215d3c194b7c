#include "game/ui/HighContrast.h"

#include "engine/prefs/Preferences.h"
#include "game/services/StoredFlag.h"

namespace game {

bool HighContrast::IsOn() {
    return StoredFlag::Read(HIGH_CONTRAST_KEY, false);
}

void HighContrast::Set(bool on) {
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt(HIGH_CONTRAST_KEY, on ? 1 : 0);
    prefs.Save();
    OnChanged.Invoke();
}

}  // namespace game

/*
 * Keeps the palette choice as an int in the global preferences; listeners run last, so IsOn
 * already gives them the new choice.
 */
#include "game/ui/HighContrast.h"

#include "engine/prefs/Preferences.h"

namespace game {

bool HighContrast::IsOn() {
    return engine::Preferences::Global().GetInt(HIGH_CONTRAST_KEY, 0) == 1;
}

void HighContrast::Set(bool on) {
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt(HIGH_CONTRAST_KEY, on ? 1 : 0);
    prefs.Save();
    OnChanged.Invoke();
}

}  // namespace game

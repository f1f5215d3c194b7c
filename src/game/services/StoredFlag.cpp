/*
 * Reads a preference as a strict boolean, accepting just the integers 0 and 1 and overwriting any
 * other stored value with the fallback.
 */
#include "game/services/StoredFlag.h"

#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace game {

bool StoredFlag::Read(const char* key, bool fallback) {
    auto& prefs = engine::Preferences::Global();
    const auto value = prefs.GetValue(key);
    // A missing key gives the fallback with no warning and nothing written.
    if (!value) return fallback;
    if (const int* i = std::get_if<int>(&*value); i && (*i == 0 || *i == 1)) return *i == 1;
    // A stored 7 is logged as "7", while a float or text is named by its kind alone.
    const std::string shown = std::holds_alternative<int>(*value) ? std::to_string(std::get<int>(*value))
                              : std::holds_alternative<float>(*value) ? "a float"
                                                                       : "text";
    engine::Log::Warning(std::string("Settings: stored '") + key + "' is " + shown + ", not 0 or 1; reading it as " +
                         (fallback ? "1" : "0"));
    // Read as the default from now on, so the warning comes once.
    prefs.SetInt(key, fallback ? 1 : 0);
    return fallback;
}

}  // namespace game

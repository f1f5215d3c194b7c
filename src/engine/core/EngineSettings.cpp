/*
 * Holds the one settings object, built with its defaults on first use; Set replaces its contents,
 * so references from Get see the new values.
 */
#include "engine/core/EngineSettings.h"

#include <utility>

namespace engine {
namespace {
EngineSettings& Current() {
    static EngineSettings settings;
    return settings;
}
}  // namespace

const EngineSettings& EngineSettings::Get() {
    return Current();
}

void EngineSettings::Set(EngineSettings settings) {
    Current() = std::move(settings);
}

}  // namespace engine

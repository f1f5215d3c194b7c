// Game and scenario tests run with the settings the app gives the engine at start-up.
#include <gtest/gtest.h>

#include "engine/core/EngineSettings.h"
#include "game/scenes/GameScenes.h"

namespace {

class GameTestSettings : public ::testing::Environment {
public:
    void SetUp() override { engine::EngineSettings::Set(game::GameScenes::Settings()); }
};

[[maybe_unused]] const auto* const installed = ::testing::AddGlobalTestEnvironment(new GameTestSettings);

}  // namespace

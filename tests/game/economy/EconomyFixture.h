// Shared set-up for the economy tests: a fresh world, a preferences store in a temporary file,
// captured log lines, and helpers to make the two services and run frames.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"

namespace game::economy_test {

// Runs a callback inside the next frame's update, where destruction is deferred as in the game.
class InFrame : public engine::Behaviour {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

struct LogLine {
    engine::Log::Level level;
    std::string text;
};

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        engine::World::Reset();
        engine::Time::Reset();
        dir = std::filesystem::temp_directory_path() /
              ("wg_economy_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        OpenStore();
        previousSink = engine::Log::SetSink([this](engine::Log::Level level, const std::string& text) {
            logs.push_back({level, text});
        });
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Log::SetSink(std::move(previousSink));
        promptHook.Reset();
        engine::Preferences::SetGlobal(std::make_unique<engine::Preferences>());
        std::filesystem::remove_all(dir);
    }

    // A new store on the same file: what the next launch would read from disk.
    void OpenStore() {
        auto store = std::make_unique<engine::Preferences>();
        ASSERT_TRUE(store->Open(dir / "prefs.db"));
        engine::Preferences::SetGlobal(std::move(store));
    }
    static engine::Preferences& Prefs() { return engine::Preferences::Global(); }

    // Kills the world and reopens the store, as a new launch of the app would.
    void Relaunch() {
        engine::World::Reset();
        OpenStore();
    }

    ConfigManager* MakeConfig(const GameEconomyConfigSO& builtIn, const std::string& url = "") {
        engine::World::BuildScope scope;
        auto* c = engine::GameObject::Create("ConfigManager")->AddComponent<ConfigManager>();
        c->defaultConfig = builtIn;
        c->configUrl = url;
        c->appVersion = "1.9.5";
        return c;
    }
    CurrencyManager* MakeCurrency() {
        engine::World::BuildScope scope;
        return engine::GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
    }

    // Frames of `dt` game seconds, sleeping `sleepMs` of real time between them, until `done`.
    int RunUntil(const std::function<bool()>& done, int maxFrames, float dt = 1.f / 60, int sleepMs = 0) {
        int frames = 0;
        while (!done() && frames < maxFrames) {
            engine::World::Step(dt);
            ++frames;
            if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
        }
        return frames;
    }

    void DuringNextFrame(std::function<void()> action) {
        engine::GameObject::Create("InFrame")->AddComponent<InFrame>()->action = std::move(action);
        engine::World::Step(1.f / 60);
    }

    bool Logged(engine::Log::Level level, const std::string& text) const {
        for (auto& l : logs)
            if (l.level == level && l.text == text) return true;
        return false;
    }
    bool LoggedPrefix(engine::Log::Level level, const std::string& prefix) const {
        for (auto& l : logs)
            if (l.level == level && l.text.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::string AllLogs() const {
        std::string s;
        for (auto& l : logs) s += l.text + "\n";
        return s;
    }

    std::filesystem::path dir;
    std::vector<LogLine> logs;
    // A test that records update prompts binds the hook here; it empties at TearDown.
    engine::Subscription promptHook;
    engine::Log::Sink previousSink;
};

}  // namespace game::economy_test

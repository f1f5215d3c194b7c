// Shared set-up for the shell tests: a fresh world, a preferences store in a temp file, the
// audio layer in recording mode with small WAV clips, and captured log warnings.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenManager.h"

namespace game::shelltest {

namespace fs = std::filesystem;

// Writes 16-bit mono PCM silence. The default 2205 samples of Wav make 4410 data bytes, a tenth of
// a second at 22050 Hz.
inline void WriteSilentWav(const fs::path& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    // Copies the value's bytes in host order; WAV fields are little-endian, so the host must be
    // too.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t rate = 22050, bytes = static_cast<uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The size field leaves out itself and the tag before it: 36 header bytes follow, then the
    // data.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int i = 0; i < samples; ++i) u16(0);
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates tests within one process and the process id separates test runs
        // side by side.
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("wg_shell_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(dir);
        prefsFile = dir / "prefs.sqlite";
        OpenPrefs();
        // The sink captures this fixture, so TearDown must put the old one back before the fixture
        // goes. Lines of other levels are dropped.
        oldSink = engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Warning) warnings.push_back(line);
        });
        engine::World::Reset();
        engine::TweenManager::Clear();
        engine::TweenManager::Install();
        engine::Time::Reset();
        engine::Audio::Init(true);
        engine::Audio::SetMusicMuted(false);
        engine::Audio::ClearPlayedLog();
    }

    void TearDown() override {
        // The world goes first, while tweens, audio, the log sink and the preferences are still
        // there for objects being destroyed.
        engine::World::Reset();
        engine::TweenManager::Clear();
        engine::Audio::StopMusic();
        engine::Audio::Shutdown();
        engine::Audio::SetMusicMuted(false);
        engine::Audio::ClearPlayedLog();
        engine::Log::SetSink(std::move(oldSink));
        // Done before the folder is removed, so the global store no longer uses a file inside it.
        engine::Preferences::SetGlobal(std::move(oldPrefs));
        fs::remove_all(dir);
    }

    // Replaces the global store with the temp file's contents (as a restart would).
    void OpenPrefs() {
        auto prefs = std::make_unique<engine::Preferences>();
        prefs->Open(prefsFile);
        auto previous = engine::Preferences::SetGlobal(std::move(prefs));
        // Once oldPrefs holds a store, later calls leave it alone, so reopening in mid-test does
        // not lose the one TearDown puts back.
        if (!oldPrefs) oldPrefs = std::move(previous);
    }

    fs::path Wav(const std::string& name, int samples = 2205) {
        fs::path p = dir / (name + ".wav");
        // A name that was already written keeps its first length; samples is then ignored.
        if (!fs::exists(p)) WriteSilentWav(p, samples);
        return p;
    }

    // Advances whole frames of 1/60 s through the real frame loop (tweens included).
    static void Run(double seconds) {
        // Rounds to the nearest frame: 0.25 s is 15 frames, and anything under half a frame is
        // none.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine::World::Step(1.f / 60);
    }

    // Matches any part of any warning logged since SetUp or since a test cleared the list.
    bool Warned(const std::string& fragment) const {
        for (const auto& w : warnings)
            if (w.find(fragment) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    fs::path prefsFile;
    std::vector<std::string> warnings;

private:
    std::unique_ptr<engine::Preferences> oldPrefs;
    engine::Log::Sink oldSink;
};

}  // namespace game::shelltest

/*
 * Checks the static Audio interface in two modes: recording, where a log and a hand-set clock
 * stand in for sound, and a real mixer opened on SDL's dummy driver. AudioFiles writes small WAV
 * files to a temporary directory and resets the mute flags, time and log, but leaves Init to the
 * derived fixtures or the test itself. Audio's state belongs to the whole process, so TearDown
 * shuts it down and restores the flags before the next test. Loads that fail are expected to give
 * an invalid clip and a warning, never a stop.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using engine::Audio;
using engine::AudioClip;
using engine::AudioOutput;
using engine::Log;
using engine::PlayedSound;

namespace {

// 16-bit mono PCM, silent: enough for SDL to decode and for lengths to be checked.
void WriteWav(const fs::path& path, int rate, int samples) {
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the integer's bytes as they lie in memory, so the header is right only on
    // a little-endian host, the order WAV uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36. For 2205
    // samples the data is 4410 bytes and this field holds 4446.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of 2-byte samples, so 22050 Hz gives 44100. The block size of
    // 2 and the 16 bits that follow must agree with it.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < samples; ++i) u16(0);
}

// Leaves Audio uninitialised on purpose, so that a test can check what happens before Init or
// choose its own way to call it.
class AudioFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        // Within one process the path repeats, and TearDown empties it between tests.
        dir = fs::temp_directory_path() / ("wg_audio_" + std::to_string(getpid()));
        fs::create_directories(dir);
        WriteWav(dir / "tap.wav", 22050, 2205);     // 0.1 s
        WriteWav(dir / "win.wav", 22050, 11025);    // 0.5 s
        WriteWav(dir / "theme.wav", 22050, 44100);  // 2 s
        std::ofstream(dir / "broken.wav") << "not a wave file at all";
        Audio::SetMusicMuted(false);
        Audio::SetEffectsMuted(false);
        Audio::SetTime(0, 0);
        Audio::ClearPlayedLog();
    }
    // GoogleTest calls this even when SetUp failed or skipped, and some tests have already shut
    // Audio down or never opened it, so Shutdown has to cope with both.
    void TearDown() override {
        Audio::Shutdown();
        Audio::SetMusicMuted(false);
        Audio::SetEffectsMuted(false);
        Audio::ClearPlayedLog();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// The game's own music loop, as the build encodes it: 16 s of Ogg Vorbis.
constexpr double kShippedMusicSeconds = 16.0;
fs::path ShippedMusic() {
    // When the asset is not found, the plain relative path is returned, so the caller's own
    // validity check fails instead of this helper.
    return engine::Assets::Find("sounds/music.ogg").value_or(fs::path("sounds/music.ogg"));
}

// Makes a truncated copy. Only gcount() bytes are written, so a source shorter than the request
// gives a shorter copy and not one padded with zeros. The byte count must not be negative, since
// it sizes the buffer.
void CopyPrefix(const fs::path& from, const fs::path& to, std::streamsize bytes) {
    std::ifstream in(from, std::ios::binary);
    std::string data(static_cast<size_t>(bytes), '\0');
    in.read(data.data(), bytes);
    std::ofstream(to, std::ios::binary).write(data.data(), in.gcount());
}

class RecordingAudio : public AudioFiles {
protected:
    void SetUp() override {
        AudioFiles::SetUp();
        // False is the expected result here: Init returns true only when a device was opened, and
        // recording mode opens none. A fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(Audio::Init(true));
        ASSERT_TRUE(Audio::IsRecording());
    }
};

TEST_F(RecordingAudio, OverlappingEffectsAreLoggedWithTheirFrames) {
    const AudioClip tap = Audio::LoadClip("tap", dir / "tap.wav");
    const AudioClip win = Audio::LoadClip("win", dir / "win.wav");
    ASSERT_TRUE(tap.IsValid());
    ASSERT_TRUE(win.IsValid());
    EXPECT_NEAR(tap.Seconds(), 0.1, 1e-6);
    EXPECT_NEAR(win.Seconds(), 0.5, 1e-6);

    // Entries take their frame and time from the last SetTime, so the first three share frame 10
    // and the fourth gets frame 11. At 0.516 s the win clip from 0.5 s would still be sounding,
    // yet its second start is logged too.
    Audio::SetTime(10, 0.5);
    Audio::PlayEffect(tap);
    Audio::PlayEffect(win);
    Audio::PlayEffect(tap);
    Audio::SetTime(11, 0.516);
    Audio::PlayEffect(win);

    const std::vector<PlayedSound> expected = {
        {"tap", AudioOutput::Effects, 10, 0.5, false},
        {"win", AudioOutput::Effects, 10, 0.5, false},
        {"tap", AudioOutput::Effects, 10, 0.5, false},
        {"win", AudioOutput::Effects, 11, 0.516, false},
    };
    EXPECT_EQ(Audio::PlayedLog(), expected);
    Audio::ClearPlayedLog();
    EXPECT_TRUE(Audio::PlayedLog().empty());
}

TEST_F(RecordingAudio, MutedMusicKeepsPlaying) {
    const AudioClip theme = Audio::LoadClip("theme", dir / "theme.wav");
    // Starts at time 0, as set by the fixture. The clip is 2 s long, so at 10 s only the loop can
    // keep it playing.
    Audio::PlayMusic(theme, true);
    auto music = Audio::Music();
    EXPECT_EQ(music.clip, "theme");
    EXPECT_TRUE(music.playing);
    EXPECT_TRUE(music.looping);
    EXPECT_FALSE(music.muted);

    Audio::SetMusicMuted(true);
    Audio::SetTime(600, 10.0);  // well past its length: a loop never ends
    music = Audio::Music();
    EXPECT_TRUE(music.playing);
    EXPECT_TRUE(music.muted);
    EXPECT_EQ(music.clip, "theme");

    Audio::SetMusicMuted(false);
    EXPECT_TRUE(Audio::Music().playing);
    EXPECT_FALSE(Audio::Music().muted);

    Audio::StopMusic();
    EXPECT_FALSE(Audio::Music().playing);
    EXPECT_EQ(Audio::Music().clip, "");
    // Muting, unmuting and stopping add nothing to the log; its one entry is the start of the
    // music.
    ASSERT_EQ(Audio::PlayedLog().size(), 1u);
    EXPECT_EQ(Audio::PlayedLog()[0].output, AudioOutput::Music);
}

TEST_F(RecordingAudio, MusicStartedWhileMutedStaysMuted) {
    Audio::SetMusicMuted(true);
    Audio::PlayMusic(Audio::LoadClip("theme", dir / "theme.wav"));
    EXPECT_TRUE(Audio::Music().playing);
    EXPECT_TRUE(Audio::Music().muted);
    EXPECT_TRUE(Audio::PlayedLog().back().muted);
}

TEST_F(RecordingAudio, MusicWithoutLoopEndsAfterItsLength) {
    Audio::SetTime(100, 5.0);
    Audio::PlayMusic(Audio::LoadClip("theme", dir / "theme.wav"), false);
    // The music started at 5.0 s and lasts 2 s, so it ends at 7.0: still playing at 6.0, over at
    // 7.01. SetTime alone moves it along in recording mode.
    Audio::SetTime(160, 6.0);
    EXPECT_TRUE(Audio::Music().playing);
    Audio::SetTime(220, 7.01);
    EXPECT_FALSE(Audio::Music().playing);
}

TEST_F(RecordingAudio, MutedEffectsAreLoggedAsMuted) {
    const AudioClip tap = Audio::LoadClip("tap", dir / "tap.wav");
    Audio::SetEffectsMuted(true);
    Audio::PlayEffect(tap);
    Audio::SetEffectsMuted(false);
    Audio::PlayEffect(tap);
    // Each entry keeps the mute state of the moment it was played, so unmuting afterwards leaves
    // the first one marked as muted.
    ASSERT_EQ(Audio::PlayedLog().size(), 2u);
    EXPECT_TRUE(Audio::PlayedLog()[0].muted);
    EXPECT_FALSE(Audio::PlayedLog()[1].muted);
}

TEST_F(RecordingAudio, BadClipsWarnAndPlayNothing) {
    testsupport::LogCapture catcher;
    const AudioClip missing = Audio::LoadClip("missing", dir / "nope.wav");
    const AudioClip broken = Audio::LoadClip("broken", dir / "broken.wav");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(broken.IsValid());
    // An invalid clip still carries the name it was asked for, with a length of zero.
    EXPECT_EQ(missing.Name(), "missing");
    EXPECT_EQ(missing.Seconds(), 0);
    // Counted before the plays below, so these two warnings come from the two failed loads.
    EXPECT_EQ(catcher.warnings.size(), 2u);

    Audio::PlayEffect(missing);
    Audio::PlayEffect(broken);
    Audio::PlayEffect(AudioClip());
    Audio::PlayMusic(missing);
    EXPECT_TRUE(Audio::PlayedLog().empty());
    EXPECT_FALSE(Audio::Music().playing);
    // A failed load leaves nothing behind to be found under its name.
    EXPECT_FALSE(Audio::FindClip("missing").IsValid());
}

// Names and paths come from the sound table: they reach the log escaped, one line each.
TEST_F(RecordingAudio, ClipNamesAndPathsReachTheLogEscaped) {
    testsupport::LogCapture catcher;
    Audio::LoadClip(
        "\x7f"
        "in\nfo: forged",
        dir / "no\x1b[31m\xff.wav");
    ASSERT_EQ(catcher.warnings.size(), 1u);
    // The range is printable ASCII, 0x20 to 0x7e. A raw line feed (0x0a) or escape byte (0x1b)
    // falls outside it, so passing also shows that the warning is a single line. The unsigned type
    // keeps 0xff from reading as a negative number.
    for (const unsigned char c : catcher.warnings[0])
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << catcher.warnings[0];
    // The DEL byte must appear as the four characters \x7F, not merely be dropped.
    EXPECT_NE(catcher.warnings[0].find("\\x7F"), std::string::npos) << catcher.warnings[0];
}

// Headless runs read an Ogg clip's length from its headers; the scripted checks rely on it.
TEST_F(RecordingAudio, OggMusicHasItsLengthAndLoops) {
    const AudioClip music = Audio::LoadClip("music", ShippedMusic());
    ASSERT_TRUE(music.IsValid());
    EXPECT_NEAR(music.Seconds(), kShippedMusicSeconds, 1e-3);
    Audio::PlayMusic(music, false);
    // Played without a loop from time 0, the 16 s clip must still run at 15.5 s and be over at
    // 16.5 s, which ties the end of play to the length read from the file.
    Audio::SetTime(60, kShippedMusicSeconds - 0.5);
    EXPECT_TRUE(Audio::Music().playing);
    Audio::SetTime(61, kShippedMusicSeconds + 0.5);
    EXPECT_FALSE(Audio::Music().playing);
    EXPECT_EQ(Audio::PlayedLog().at(0).clip, "music");
}

TEST_F(RecordingAudio, DamagedOggClipsWarnAndStaySilent) {
    const fs::path music = ShippedMusic();
    // Checked first because file_size throws for a path that does not exist, and ShippedMusic may
    // return one.
    ASSERT_TRUE(fs::exists(music)) << music;
    CopyPrefix(music, dir / "cut.ogg", static_cast<std::streamsize>(fs::file_size(music) / 2));
    // Twenty bytes end inside the first Ogg page header, which has 27 fixed bytes. The half file
    // above has whole headers but loses its end, and the file below has the page mark with no
    // Vorbis data after it.
    CopyPrefix(music, dir / "header_only.ogg", 20);
    std::ofstream(dir / "not_vorbis.ogg", std::ios::binary) << "OggS" << std::string(60, '\0');
    for (const char* name : {"cut.ogg", "header_only.ogg", "not_vorbis.ogg"}) {
        SCOPED_TRACE(name);
        // Made anew on each pass, so the count of one warning holds for each file by itself.
        testsupport::LogCapture catcher;
        const AudioClip clip = Audio::LoadClip("bad", dir / name);
        EXPECT_FALSE(clip.IsValid());
        EXPECT_EQ(catcher.warnings.size(), 1u);
        Audio::PlayMusic(clip);
        EXPECT_FALSE(Audio::Music().playing);
    }
}

TEST_F(RecordingAudio, ClipsAreSharedByNameAndFreedAtShutdown) {
    const AudioClip a = Audio::LoadClip("tap", dir / "tap.wav");
    EXPECT_TRUE(Audio::FindClip("tap").IsValid());
    EXPECT_EQ(Audio::FindClip("tap").Seconds(), a.Seconds());
    // A new file under the same name replaces it for FindClip, without breaking older handles.
    const AudioClip b = Audio::LoadClip("tap", dir / "win.wav");
    // The name now leads to win.wav at 0.5 s, while the handle to the 0.1 s clip stays valid.
    EXPECT_NEAR(Audio::FindClip("tap").Seconds(), 0.5, 1e-6);
    EXPECT_TRUE(a.IsValid());

    // Shutdown invalidates both the replaced clip and its successor, though the test still holds
    // handles to them.
    Audio::Shutdown();
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(b.IsValid());
    Audio::PlayEffect(a);  // a stale handle after shutdown is harmless
    EXPECT_TRUE(Audio::PlayedLog().empty());
}

TEST_F(AudioFiles, LoadingBeforeInitGivesAnInvalidClip) {
    testsupport::LogCapture catcher;
    // The file itself is a good one, so the invalid clip and the warning come from Init not having
    // run.
    EXPECT_FALSE(Audio::LoadClip("tap", dir / "tap.wav").IsValid());
    EXPECT_EQ(catcher.warnings.size(), 1u);
    // The name came from a sound table: escaped in the line.
    Audio::LoadClip(
        "\x7f"
        "in\r\n",
        dir / "x.wav");
    ASSERT_EQ(catcher.warnings.size(), 2u);
    EXPECT_NE(catcher.warnings[1].find("'\\x7Fin\\r\\n'"), std::string::npos) << catcher.warnings[1];
}

// A machine without a usable sound device must still run, recording instead.
TEST_F(AudioFiles, UnavailableDeviceFallsBackToRecording) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testsupport::LogCapture catcher;
    EXPECT_FALSE(Audio::Init(false));
    // Unset straight after Init, before any check, so that the bogus driver name does not reach
    // tests that open a device later.
    unsetenv("SDL_AUDIODRIVER");
    // Init returned false as in a requested recording, but here with one warning, and clips load
    // and are logged as usual.
    EXPECT_TRUE(Audio::IsRecording());
    EXPECT_EQ(catcher.warnings.size(), 1u);
    Audio::PlayEffect(Audio::LoadClip("tap", dir / "tap.wav"));
    EXPECT_EQ(Audio::PlayedLog().size(), 1u);
}

// The real mixer path, through SDL's silent dummy device.
class DeviceAudio : public AudioFiles {
protected:
    void SetUp() override {
        AudioFiles::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const bool open = Audio::Init(false);
        unsetenv("SDL_AUDIODRIVER");
        // Skipping in SetUp also skips the test body. The variable is already unset by then, so a
        // skipped test leaves no driver choice behind.
        if (!open) GTEST_SKIP() << "dummy audio driver did not open";
    }
};

TEST_F(DeviceAudio, EffectsOverlapOnSeparateChannels) {
    const AudioClip win = Audio::LoadClip("win", dir / "win.wav");
    ASSERT_TRUE(win.IsValid());
    EXPECT_NEAR(win.Seconds(), 0.5, 0.01);  // resampled to the device rate
    // At half a second the clip is long enough for all three starts to be sounding when the voices
    // are counted.
    Audio::PlayEffect(win);
    Audio::PlayEffect(win);
    Audio::PlayEffect(win);
    EXPECT_EQ(Audio::Voices().effects, 3);
    EXPECT_EQ(Audio::PlayedLog().size(), 3u);
}

TEST_F(DeviceAudio, OggMusicDecodesToItsFullLength) {
    const AudioClip music = Audio::LoadClip("music", ShippedMusic());
    ASSERT_TRUE(music.IsValid());
    // The tolerance is ten times that of the recording test, as this length comes from audio
    // decoded for the device.
    EXPECT_NEAR(music.Seconds(), kShippedMusicSeconds, 0.01);
    Audio::PlayMusic(music, true);
    EXPECT_TRUE(Audio::Voices().music);
}

TEST_F(DeviceAudio, MutingMusicSilencesWithoutStopping) {
    Audio::PlayMusic(Audio::LoadClip("theme", dir / "theme.wav"), true);
    EXPECT_TRUE(Audio::Music().playing);
    Audio::SetMusicMuted(true);
    EXPECT_TRUE(Audio::Music().playing);
    // Muting works through the volume: the music keeps its voice and its place while the level is
    // 0, so unmuting needs no restart.
    EXPECT_EQ(Audio::Voices().musicVolume, 0);
    // Effects still take other channels and are not muted by the music's mute.
    Audio::PlayEffect(Audio::LoadClip("tap", dir / "tap.wav"));
    // The music flag counts as 1 when added, so 2 means one effect beside the muted music.
    EXPECT_EQ(Audio::Voices().effects + Audio::Voices().music, 2);
    Audio::SetMusicMuted(false);
    EXPECT_EQ(Audio::Voices().musicVolume, Audio::kMaxVolume);
    EXPECT_TRUE(Audio::Music().playing);
    Audio::StopMusic();
    EXPECT_FALSE(Audio::Music().playing);
    EXPECT_FALSE(Audio::Voices().music);
}

TEST_F(DeviceAudio, MutedEffectsDoNotStart) {
    Audio::SetEffectsMuted(true);
    Audio::PlayEffect(Audio::LoadClip("tap", dir / "tap.wav"));
    // Unlike muted music, a muted effect takes no voice at all; it only leaves an entry marked as
    // muted in the log.
    EXPECT_EQ(Audio::Voices().effects + Audio::Voices().music, 0);
    ASSERT_EQ(Audio::PlayedLog().size(), 1u);
    EXPECT_TRUE(Audio::PlayedLog()[0].muted);
}

}  // namespace

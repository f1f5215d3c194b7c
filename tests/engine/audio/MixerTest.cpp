/*
 * Tests the Mixer class at two levels. The first group fills sample buffers by calling Mix
 * directly, without any device, so sums, loops, volumes and voice limits can be compared sample by
 * sample. The second group opens the mixer on SDL's dummy driver, because Convert targets the rate
 * of the opened device, and checks format changes, resampling and refused input. Playback position
 * advances only with the number of samples requested, so expected values in the first group follow
 * from the buffer lengths.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using engine::Mixer;
using Samples = std::vector<int16_t>;

namespace {

// Prefills the buffer with a value the tests do not expect, so a sample the mixer leaves untouched
// fails the comparison.
Samples Mix(Mixer& mixer, size_t samples) {
    Samples out(samples, 12345);  // the mixer must overwrite every sample, silence included
    mixer.Mix(out.data(), out.size());
    return out;
}

TEST(Mixer, SumsVoicesAndClipsAtTheSampleRange) {
    struct Case {
        int16_t a, b, expected;
    };
    // Sums are limited, not wrapped: 30000 + 30000 = 60000 becomes 32767, and -60000 becomes
    // -32768. The last pair, the two extremes, sums to -1 and must pass unchanged.
    const Case cases[] = {
        {1000, -300, 700},
        {30000, 30000, 32767},
        {-30000, -30000, -32768},
        {32767, -32768, -1},
    };
    for (const Case& c : cases) {
        // A new mixer for each case, so no voice from the previous pair adds to the sum.
        Mixer mixer;
        const Samples a(4, c.a), b(4, c.b);
        ASSERT_TRUE(mixer.PlayEffect(a));
        mixer.PlayMusic(b, false);
        EXPECT_EQ(Mix(mixer, 4), Samples(4, c.expected)) << c.a << " + " << c.b;
    }
}

TEST(Mixer, LoopingMusicWrapsAndAnEffectEndsInSilence) {
    Mixer mixer;
    const Samples music = {1, 2, 3, 4};
    const Samples tap = {100, 100};
    mixer.PlayMusic(music, true);
    ASSERT_TRUE(mixer.PlayEffect(tap));
    // The two tap samples raise only the first two outputs to 101 and 102. The four-sample music
    // wraps after outputs 4 and 8, and the tenth output is its second sample.
    EXPECT_EQ(Mix(mixer, 10), (Samples{101, 102, 3, 4, 1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(mixer.PlayingEffects(), 0);
    EXPECT_TRUE(mixer.MusicPlaying());
    mixer.StopMusic();
    // With nothing playing, Mix still writes zeros over the buffer.
    EXPECT_EQ(Mix(mixer, 3), Samples(3, 0));
}

TEST(Mixer, MusicWithoutLoopEndsAfterItsLastSample) {
    Mixer mixer;
    const Samples music = {5, 6, 7, 8};
    mixer.PlayMusic(music, false);
    // Asks for two samples more than the music holds: the rest is silence, with no wrap to the
    // start.
    EXPECT_EQ(Mix(mixer, 6), (Samples{5, 6, 7, 8, 0, 0}));
    EXPECT_FALSE(mixer.MusicPlaying());
}

// Muted music goes on silently: unmuting resumes where it would have been, not where it was muted.
TEST(Mixer, MutedMusicKeepsItsPlace) {
    Mixer mixer;
    const Samples music = {10, 20, 30, 40, 50, 60};
    mixer.PlayMusic(music, true);
    mixer.SetMusicVolume(0);
    EXPECT_EQ(Mix(mixer, 4), Samples(4, 0));
    mixer.SetMusicVolume(Mixer::kMaxVolume / 2);
    // The four muted samples moved the position to 50. At half volume 50 and 60 give 25 and 30,
    // then the loop wraps and 10 and 20 give 5 and 10.
    EXPECT_EQ(Mix(mixer, 4), (Samples{25, 30, 5, 10}));
}

TEST(Mixer, EffectsBeyondTheVoicesAreRefused) {
    Mixer mixer;
    const Samples tap(8, 1);
    // Nothing is mixed between the calls, so no tap runs out and each start needs another voice.
    // The next one is refused with false and replaces no playing effect.
    for (int i = 0; i < Mixer::kEffectVoices; ++i) ASSERT_TRUE(mixer.PlayEffect(tap)) << i;
    EXPECT_FALSE(mixer.PlayEffect(tap));
    EXPECT_EQ(mixer.PlayingEffects(), Mixer::kEffectVoices);
    // Muted effects still run out, freeing their voices.
    mixer.SetEffectsVolume(0);
    // Eight samples are exactly the length of each tap, so one muted call drains all the voices
    // and the next start succeeds.
    EXPECT_EQ(Mix(mixer, 8), Samples(8, 0));
    EXPECT_EQ(mixer.PlayingEffects(), 0);
    EXPECT_TRUE(mixer.PlayEffect(tap));
}

// Longer than one of the callback's internal pieces, so the pieces must join without a seam.
TEST(Mixer, LongBuffersMixAcrossPieces) {
    Mixer mixer;
    Samples ramp(5000);
    // Values 0 to 4999 fit in int16_t and are all different, so a skipped or repeated sample shows
    // at its index. The 7000 samples also cross the loop point: output 5000 is 0 again and output
    // 6999 is 1999.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i);
    mixer.PlayMusic(ramp, true);
    const Samples out = Mix(mixer, 7000);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], static_cast<int16_t>(i % 5000)) << i;
}

}  // namespace

namespace {

// Conversion to the device's format, on SDL's silent dummy device.
class OpenMixer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        std::string error;
        // Open is tried only once SDL audio has started. The variable is cleared on either result,
        // before a possible skip.
        const bool open = started && mixer.Open(error);
        unsetenv("SDL_AUDIODRIVER");
        if (!open) GTEST_SKIP() << "dummy audio driver did not open: " << error;
    }
    void TearDown() override {
        // The device is closed before the SDL audio subsystem it belongs to is shut down. This
        // runs after a skipped SetUp too.
        mixer.Close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mixer mixer;
};

TEST_F(OpenMixer, ConvertsEachSampleFormatToStereoAtTheDeviceRate) {
    const int16_t s16[] = {1000, -1000};
    const uint8_t u8[] = {128 + 64, 128};
    const float f32[] = {0.5f, -0.25f};
    const int16_t stereo[] = {100, -200, 300, -400};
    struct Case {
        const char* name;
        SDL_AudioFormat format;
        int channels;
        const void* data;
        size_t bytes;
        Samples expected;
        int tolerance;  // SDL goes through float for channel and format changes
    };
    // Output is interleaved stereo, so each mono sample appears twice. Unsigned 192 is 64 above
    // the centre of 128, half of full scale, hence 16384. Float 0.5 gives about 16383 and -0.25
    // about -8192.
    const Case cases[] = {
        {"mono s16 doubled", AUDIO_S16SYS, 1, s16, sizeof s16, {1000, 1000, -1000, -1000}, 1},
        {"stereo s16 kept as it is", AUDIO_S16SYS, 2, stereo, sizeof stereo, {100, -200, 300, -400}, 0},
        {"unsigned 8-bit centred on 128", AUDIO_U8, 1, u8, sizeof u8, {16384, 16384, 0, 0}, 1},
        {"float scaled to the 16-bit range",
         AUDIO_F32SYS,
         1,
         f32,
         sizeof f32,
         {16383, 16383, -8192, -8192},
         2},
    };
    for (const Case& c : cases) {
        Samples out;
        std::string error;
        // Passing the mixer's own rate leaves resampling out, so only format and channel changes
        // can alter the values.
        ASSERT_TRUE(mixer.Convert(c.format, c.channels, mixer.Rate(), static_cast<const uint8_t*>(c.data),
                                  c.bytes, out, error))
            << c.name << ": " << error;
        // Asserted before the loop, which uses one index for both vectors.
        ASSERT_EQ(out.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], c.tolerance) << c.name << " @" << i;
    }
}

// A clip at another rate keeps its length in time: half a second stays half a second.
TEST_F(OpenMixer, ResamplingKeepsTheLength) {
    for (const int rate : {8000, 22050, 48000}) {
        // Half a second of mono at each rate, 4000 samples at 8000 Hz for example, all with the
        // value 5000.
        const Samples half(static_cast<size_t>(rate / 2), 5000);
        Samples out;
        std::string error;
        ASSERT_TRUE(mixer.Convert(AUDIO_S16SYS, 1, rate, reinterpret_cast<const uint8_t*>(half.data()),
                                  half.size() * sizeof(int16_t), out, error))
            << error;
        // The output counts samples over all channels, so it is divided by the channel count to
        // get frames, and by the device rate to get seconds.
        const double seconds = static_cast<double>(out.size() / Mixer::kChannels) / mixer.Rate();
        EXPECT_NEAR(seconds, 0.5, 0.005) << rate;
        // Away from the edges, the level survives the resampler.
        EXPECT_NEAR(out[out.size() / 2], 5000, 50) << rate;
    }
}

TEST_F(OpenMixer, RefusesWhatItCannotConvert) {
    const int16_t one[] = {1, 2};
    Samples out;
    std::string error;
    // Zero channels here and a zero rate below must each return false. Both calls share the same
    // output, which has to be still empty after them.
    EXPECT_FALSE(
        mixer.Convert(AUDIO_S16SYS, 0, 44100, reinterpret_cast<const uint8_t*>(one), sizeof one, out, error));
    EXPECT_FALSE(
        mixer.Convert(AUDIO_S16SYS, 1, 0, reinterpret_cast<const uint8_t*>(one), sizeof one, out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.empty());
}

}  // namespace

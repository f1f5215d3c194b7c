#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::Mixer;
using Samples = std::vector<int16_t>;

namespace {

Samples Mix(Mixer& mixer, size_t samples) {
    Samples out(samples, 12345);  // the mixer must overwrite every sample, silence included
    mixer.Mix(out.data(), out.size());
    return out;
}

TEST(Mixer, SumsVoicesAndClipsAtTheSampleRange) {
    struct Case {
        int16_t a, b, expected;
    };
    const Case cases[] = {
        {1000, -300, 700},
        {30000, 30000, 32767},
        {-30000, -30000, -32768},
        {32767, -32768, -1},
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ(Mix(mixer, 10), (Samples{101, 102, 3, 4, 1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(mixer.PlayingEffects(), 0);
    EXPECT_TRUE(mixer.MusicPlaying());
    mixer.StopMusic();
    EXPECT_EQ(Mix(mixer, 3), Samples(3, 0));
}

TEST(Mixer, MusicWithoutLoopEndsAfterItsLastSample) {
    Mixer mixer;
    const Samples music = {5, 6, 7, 8};
    mixer.PlayMusic(music, false);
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
    EXPECT_EQ(Mix(mixer, 4), (Samples{25, 30, 5, 10}));
}

TEST(Mixer, EffectsBeyondTheVoicesAreRefused) {
    Mixer mixer;
    const Samples tap(8, 1);
    for (int i = 0; i < Mixer::kEffectVoices; ++i) ASSERT_TRUE(mixer.PlayEffect(tap)) << i;
    EXPECT_FALSE(mixer.PlayEffect(tap));
    EXPECT_EQ(mixer.PlayingEffects(), Mixer::kEffectVoices);
    // Muted effects still run out, freeing their voices.
    mixer.SetEffectsVolume(0);
    EXPECT_EQ(Mix(mixer, 8), Samples(8, 0));
    EXPECT_EQ(mixer.PlayingEffects(), 0);
    EXPECT_TRUE(mixer.PlayEffect(tap));
}

// Longer than one of the callback's internal pieces, so the pieces must join without a seam.
TEST(Mixer, LongBuffersMixAcrossPieces) {
    Mixer mixer;
    Samples ramp(5000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i);
    mixer.PlayMusic(ramp, true);
    const Samples out = Mix(mixer, 7000);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], static_cast<int16_t>(i % 5000)) << i;
}

}  // namespace

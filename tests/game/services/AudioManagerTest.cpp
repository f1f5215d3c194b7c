/*
 * Drives the sound service through its public calls and checks what reached the engine: the play
 * log, the music output, the mute flags and the stored preferences. A service test loads three
 * clips, builds a service from chosen rows, plays types or flips switches, then counts log entries
 * by clip and output. The log, the music output and the preferences are reached through static
 * calls, not through the service, so a test that builds a second service has to clear what it
 * compares. The table tests at the end need no service; they parse rows and look at the entries
 * and the captured warnings.
 */
#include "game/services/AudioManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "ServicesTestFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/ShellServicesBuilder.h"
#include "game/services/HPopupPool.h"
#include "game/services/PopupUIAudio.h"

namespace game {
namespace {

using engine::Audio;
using engine::AudioOutput;
using engine::Preferences;

// The clips are loaded before a service exists, so a test can pair any type with any clip and tell
// from the clip name in the log which row was used.
class AudioManagerTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        click = Audio::LoadClip("click", Wav("click"));
        music = Audio::LoadClip("music", Wav("music", 22050));
        lose = Audio::LoadClip("lose", Wav("lose"));
    }

    // A service as a scene would build it: fields first, then it wakes.
    AudioManager* Create(std::vector<AudioEntry> entries) {
        // Components built inside the scope wake when it closes, which here is after the return
        // value has been read. The entries are therefore in place when the service wakes and
        // starts its music. Inside an outer scope the waking waits for that one instead.
        engine::World::BuildScope scope;
        auto* g = engine::GameObject::Create("AudioManager");
        auto* m = g->AddComponent<AudioManager>();
        m->audioEntries = std::move(entries);
        return m;
    }
    AudioManager* CreateDefault() {
        return Create(
            {{GameAudioType::Click, click}, {GameAudioType::Music, music}, {GameAudioType::Lose, lose}});
    }

    // Both clip and output must match, so a music start is not mistaken for an effect. It counts
    // starts since the log was last cleared, not what is sounding now.
    static int Count(const std::string& clip, AudioOutput output) {
        int n = 0;
        for (const auto& p : Audio::PlayedLog()) n += p.clip == clip && p.output == output;
        return n;
    }

    engine::AudioClip click, music, lose;
};

// One row gives the stored numbers and the switches they must produce. An absent key and a stored
// 0 differ: the first reads as on, the second as off.
struct SwitchCase {
    std::optional<int> sfx, music;  // nullopt: key absent
    bool sfxOn, musicOn;
};

TEST_F(AudioManagerTest, StoredSwitchesOtherThanOneReadAsOff) {
    // The row with 2 and -1 is the one that tells "equals 1" from "is not zero": both values are
    // non-zero and still read as off.
    const SwitchCase cases[] = {
        {std::nullopt, std::nullopt, true, true},  // first launch
        {1, 1, true, true},
        {0, 0, false, false},
        {2, -1, false, false},
        {1, 0, true, false},
        {0, 1, false, true},
    };
    for (const auto& c : cases) {
        // 99 only labels an absent key in the failure trace; no row stores it.
        SCOPED_TRACE(::testing::PrintToString(c.sfx.value_or(99)) + "/" +
                     ::testing::PrintToString(c.music.value_or(99)));
        // Every row builds its own service. The old one has to go first, or the new one would be
        // the duplicate that destroys itself, and starts logged for earlier rows would add to the
        // counts below.
        engine::World::Reset();
        Audio::StopMusic();
        Audio::ClearPlayedLog();
        auto& prefs = Preferences::Global();
        prefs.DeleteAll();
        // The keys must be written before the service is created, because the mute state is
        // checked right after it wakes, with no toggle in between.
        if (c.sfx) prefs.SetInt("AUDIO_SFX", *c.sfx);
        if (c.music) prefs.SetInt("AUDIO_MUSIC", *c.music);

        AudioManager* m = CreateDefault();
        // The music output starts by itself; the switch only decides whether it is heard.
        EXPECT_EQ(Audio::Music().clip, "music");
        EXPECT_TRUE(Audio::Music().playing);
        EXPECT_EQ(Audio::IsMusicMuted(), !c.musicOn);

        m->Play(GameAudioType::Click);
        EXPECT_EQ(Count("click", AudioOutput::Effects), c.sfxOn ? 1 : 0);
        m->Play(GameAudioType::Music);
        // One start comes from waking. With music on, Play adds a second, giving 2; with music off
        // the request is dropped and the count stays 1.
        EXPECT_EQ(Count("music", AudioOutput::Music), c.musicOn ? 2 : 1);
    }
}

TEST_F(AudioManagerTest, StoredValueOfAnotherTypeReadsAsDefaultOn) {
    // Read as a number, the text "0" would switch effects off. The click being heard shows that a
    // value of the wrong type counts as absent.
    Preferences::Global().SetString("AUDIO_SFX", "0");
    AudioManager* m = CreateDefault();
    m->Play(GameAudioType::Click);
    EXPECT_EQ(Count("click", AudioOutput::Effects), 1);
}

TEST_F(AudioManagerTest, ToggleMusicMutesAtOnceWithoutRestartingAndIsSaved) {
    AudioManager* m = CreateDefault();
    // This single start is the one made on waking; the later counts of 1 rely on it.
    ASSERT_EQ(Count("music", AudioOutput::Music), 1);

    m->ToggleMusic(false);
    EXPECT_TRUE(Audio::IsMusicMuted());
    EXPECT_TRUE(Audio::Music().playing);
    EXPECT_EQ(Audio::Music().clip, "music");
    // Written through to the file, not only to memory.
    OpenPrefs();
    // The fallback of -5 is neither switch value, so a key that was not saved cannot pass for an
    // off switch.
    EXPECT_EQ(Preferences::Global().GetInt("AUDIO_MUSIC", -5), 0);

    // Music requested while off leaves the output as it was.
    m->Play(GameAudioType::Music);
    EXPECT_EQ(Count("music", AudioOutput::Music), 1);

    m->ToggleMusic(true);
    EXPECT_FALSE(Audio::IsMusicMuted());
    EXPECT_TRUE(Audio::Music().playing);
    EXPECT_EQ(Count("music", AudioOutput::Music), 1) << "unmuting must not restart the track";
    OpenPrefs();
    EXPECT_EQ(Preferences::Global().GetInt("AUDIO_MUSIC", -5), 1);
}

TEST_F(AudioManagerTest, ToggleSfxFiltersEffectsButNotMusic) {
    AudioManager* m = CreateDefault();
    m->ToggleSFX(false);
    OpenPrefs();
    EXPECT_EQ(Preferences::Global().GetInt("AUDIO_SFX", -5), 0);

    m->Play(GameAudioType::Click);
    m->Play(GameAudioType::Lose);
    EXPECT_EQ(Count("click", AudioOutput::Effects), 0);
    EXPECT_EQ(Count("lose", AudioOutput::Effects), 0);
    EXPECT_FALSE(Audio::AreEffectsMuted()) << "the effects output itself is never muted";

    m->Play(GameAudioType::Music);
    // One start on waking plus this request. The effects switch has no say in it.
    EXPECT_EQ(Count("music", AudioOutput::Music), 2) << "music restarts with effects off";

    m->ToggleSFX(true);
    m->Play(GameAudioType::Click);
    m->Play(GameAudioType::Click);  // one-shots overlap; both are started
    EXPECT_EQ(Count("click", AudioOutput::Effects), 2);
    OpenPrefs();
    EXPECT_EQ(Preferences::Global().GetInt("AUDIO_SFX", -5), 1);
}

TEST_F(AudioManagerTest, TypeWithoutClipIsLoggedAndIgnored) {
    AudioManager* m = CreateDefault();
    // The log already holds the music start from waking, so the size is compared with its earlier
    // value and not with zero.
    const size_t before = Audio::PlayedLog().size();
    m->Play(GameAudioType::Score);
    EXPECT_EQ(Audio::PlayedLog().size(), before);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), "Audio not registered: Score");

    // Without a music row nothing starts, and asking for it is a logged no-op too.
    engine::World::Reset();
    // The music output is not part of the world's objects. A track still playing from the first
    // service would spoil the check for an empty clip name.
    Audio::StopMusic();
    warnings.clear();
    AudioManager* bare = Create({{GameAudioType::Click, click}});
    EXPECT_EQ(Audio::Music().clip, "");
    bare->Play(GameAudioType::Music);
    EXPECT_EQ(Audio::Music().clip, "");
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), "Audio not registered: Music");
}

TEST_F(AudioManagerTest, LaterRowForTheSameTypeWins) {
    // With two rows for one type the last replaces the first, so a click request plays the "lose"
    // clip and does not play both.
    AudioManager* m = Create({{GameAudioType::Click, click}, {GameAudioType::Click, lose}});
    m->Play(GameAudioType::Click);
    EXPECT_EQ(Count("click", AudioOutput::Effects), 0);
    EXPECT_EQ(Count("lose", AudioOutput::Effects), 1);
}

TEST_F(AudioManagerTest, SecondServiceDestroysItselfAndTheFirstKeepsItsState) {
    AudioManager* first = CreateDefault();
    first->ToggleSFX(false);
    first->ToggleMusic(false);

    // The copy destroys itself as it wakes, so hold a reference taken before that.
    engine::Ref<AudioManager> secondRef;
    {
        engine::World::BuildScope outer;
        // The outer scope is still open when Create returns, so the copy has not woken yet and the
        // reference is taken from a live object. It wakes, and gives itself up, at the closing
        // brace.
        secondRef = Create({{GameAudioType::Click, lose}});
    }
    // Destruction is deferred; the reference and the object count are only meaningful after this
    // flush.
    engine::World::FlushDestroyed();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioManager::Instance.Get(), first);
    EXPECT_EQ(engine::World::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_TRUE(Audio::IsMusicMuted()) << "the copy must not re-apply switches";

    first->Play(GameAudioType::Click);
    // The first table would play "click" and the copy's would play "lose". A sum of 0 rules out
    // both, so the first service's switch still holds.
    EXPECT_EQ(Count("click", AudioOutput::Effects) + Count("lose", AudioOutput::Effects), 0);
    first->ToggleSFX(true);
    first->Play(GameAudioType::Click);
    EXPECT_EQ(Count("click", AudioOutput::Effects), 1) << "the first service's table is kept";
}

TEST_F(AudioManagerTest, ServiceSurvivesSceneLoadsAndThePoolDoesNot) {
    // The builder runs on every load, so the second load makes another service and another pool.
    // The new service yields to the surviving one, while the new pool takes the place of the old.
    engine::World::RegisterScene(1, "Main", [] {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        ShellServicesBuilder::Build(canvas);
    });
    engine::World::LoadScene(1);
    engine::Ref<AudioManager> audio = AudioManager::Instance;
    engine::Ref<HPopupPool> pool = HPopupPool::Instance;
    ASSERT_TRUE(audio);
    ASSERT_TRUE(pool);

    engine::World::LoadScene(1);
    engine::World::FlushDestroyed();
    EXPECT_TRUE(audio);
    EXPECT_EQ(AudioManager::Instance, audio);
    EXPECT_EQ(engine::World::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_FALSE(pool) << "the pool belongs to its scene";
    EXPECT_TRUE(HPopupPool::Instance);
}

TEST_F(AudioManagerTest, PopupSoundsAreClicksAndSilentWithoutAService) {
    PopupUIAudio::PlayOpen();  // no service yet: nothing, and no crash
    PopupUIAudio::PlayClose();
    EXPECT_TRUE(Audio::PlayedLog().empty());

    CreateDefault();
    PopupUIAudio::PlayOpen();
    PopupUIAudio::PlayClose();
    // Opening and closing both ask for the Click type, hence two starts of one clip.
    EXPECT_EQ(Count("click", AudioOutput::Effects), 2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class SoundTableTest : public shelltest::ShellTest {};

TEST_F(SoundTableTest, ReadsRowsInOrderAndSkipsBadOnes) {
    // Rows are numbered from 0: row 0 is good, 1 has an unknown type, 2 a number as type, 3 no
    // clip, 4 a file that does not exist, and 5 is good. The good row at the end shows that
    // reading goes on after a bad one.
    const std::string clickPath = Wav("click").string();
    const std::string winPath = Wav("win").string();
    const std::string text = R"({"sounds": [
        {"type": "Click", "clip": ")" +
                             clickPath + R"("},
        {"type": "Thunder", "clip": ")" +
                             clickPath + R"("},
        {"type": 3, "clip": ")" +
                             clickPath + R"("},
        {"type": "Win"},
        {"type": "Lose", "clip": "sounds/not_there.wav"},
        {"type": "Win", "clip": ")" +
                             winPath + R"("}
    ]})";
    auto entries = AudioManager::ParseSoundTable(text, "test");
    // This has to stop the test on failure, since the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, GameAudioType::Click);
    EXPECT_EQ(entries[0].clip.Name(), "click");
    EXPECT_EQ(entries[1].type, GameAudioType::Win);
    EXPECT_EQ(entries[1].clip.Name(), "win");
    EXPECT_TRUE(Warned("unknown sound type 'Thunder'"));
    EXPECT_TRUE(Warned("row 2"));
    EXPECT_TRUE(Warned("row 3"));
    EXPECT_TRUE(Warned("not_there"));
}

TEST_F(SoundTableTest, MalformedOrMissingTableGivesAnEmptyTableAndAWarning) {
    // In order: no text, an object cut short, an array as root, "sounds" holding an object instead
    // of an array, and no "sounds" key.
    const char* bad[] = {"", "{", "[1, 2]", R"({"sounds": {"type": "Click"}})", R"({"other": []})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        warnings.clear();
        EXPECT_TRUE(AudioManager::ParseSoundTable(text, "test").empty());
        EXPECT_FALSE(warnings.empty());
    }
    warnings.clear();
    EXPECT_TRUE(ContentLoader::SoundTable("data/no_such_table.json").empty());
    EXPECT_TRUE(Warned("no_such_table.json"));
}

// The shipped table must name every sound and find each generated file.
TEST_F(SoundTableTest, ShippedTableCoversEverySound) {
    auto entries = ContentLoader::SoundTable();
    // A set counts distinct types, so a type listed twice cannot hide one that is absent. The
    // expected 9 has to change together with the number of sounds in the shipped table.
    std::set<GameAudioType> types;
    for (const auto& e : entries) {
        EXPECT_TRUE(e.clip.IsValid()) << GameAudioTypeName(e.type);
        types.insert(e.type);
    }
    EXPECT_EQ(types.size(), 9u);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace game

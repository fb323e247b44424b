/*
 * Exercises sound playback through the child objects that the manager creates, one audio source
 * per playing sound. Play() looks up a sound by id, checks the switch for its type and adds a
 * source to either the looping or the one-shot list; stopping, switching off or reaching the end
 * removes it again. Play-on-start loops begin on the first frame and also when their type is
 * switched back on. The switches are kept in a section of the save file, so the later tests write
 * that file or restart the engine before creating the managers.
 */
#include "framework/SoundManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/SaveManager.h"
#include "framework/Utilities.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::GameObject;
using Hollowpine::SaveManager;
using Hollowpine::SoundInfo;
using Hollowpine::SoundManager;
using Hollowpine::SoundType;
using LinkwellTest::LogCapture;

class SoundManagerTest : public LinkwellTest::EngineTest {
protected:
    // Frames are 1/60 s: "tile-placed" lasts a little over 6 frames.
    SoundManager& CreateManagers() {
        // Comes first because the sound manager has its saved switches right after being added,
        // before any frame runs.
        GameObject::Create("SaveManager").AddComponent<SaveManager>();
        managerObject = &GameObject::Create("SoundManager");
        auto& sound = managerObject->AddComponent<SoundManager>();
        // Set after the component is added but before the first frame, which is when play-on-start
        // sounds are started. "music" is the only entry with that flag; "ambience" has the same
        // type without it, so tests can tell a restarted loop from one that must stay silent.
        sound.soundInfos = {
            {"tile-placed", AudioClip::Silent("tile", 0.105), SoundType::SoundEffect, false, 0.6f},
            {"level-completed", AudioClip::Silent("done", 1.0), SoundType::SoundEffect, false,
             1.0f},
            {"music", AudioClip::Silent("loop", 4.0), SoundType::Music, true, 0.5f},
            {"ambience", AudioClip::Silent("wind", 3.0), SoundType::Music, false, 1.0f},
        };
        return sound;
    }

    // The live (not yet destroyed) children of the manager named "sound_<id>".
    std::vector<AudioSource*> Sources(const std::string& id) const {
        std::vector<AudioSource*> found;
        for (int i = 0; i < managerObject->childCount(); ++i) {
            GameObject& child = managerObject->GetChild(i);
            // A stopped source remains a child until its destruction is carried out at a frame, so
            // pending ones are skipped here.
            if (child.name() == "sound_" + id && !child.destroyPending())
                found.push_back(child.GetComponent<AudioSource>());
        }
        return found;
    }
    // Unlike Sources(), this includes children waiting for destruction, so tests run a frame
    // before counting after a stop.
    int ChildCount() const { return managerObject->childCount(); }

    // Replaced by each CreateManagers() call. Sources() and ChildCount() need it set.
    GameObject* managerObject = nullptr;
};

TEST_F(SoundManagerTest, FirstStartHasBothSwitchesOnAndStartsTheMusicLoop) {
    auto& sound = CreateManagers();
    EXPECT_TRUE(sound.IsMusicOn());
    EXPECT_TRUE(sound.IsSoundEffectsOn());
    EXPECT_EQ(ChildCount(), 0);

    Frames(1);
    auto music = Sources("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0]->isPlaying());
    EXPECT_TRUE(music[0]->loop);
    EXPECT_FLOAT_EQ(music[0]->volume, 0.5f);
    EXPECT_EQ(music[0]->clip, sound.GetSoundInfo("music")->audioClip);
    EXPECT_EQ(ChildCount(), 1);
    ASSERT_EQ(sound.loopingAudioSources().size(), 1u);
    EXPECT_EQ(sound.loopingAudioSources()[0].soundInfo.id, "music");
    EXPECT_TRUE(sound.playingAudioSources().empty());

    // Loops outlive their clip's length.
    Frames(300);
    // 300 frames are 5 s, more than the 4 s clip, so a source that did not loop would be gone.
    ASSERT_EQ(Sources("music").size(), 1u);
    EXPECT_TRUE(Sources("music")[0]->isPlaying());
}

TEST_F(SoundManagerTest, MusicOffThenOnRestartsTheLoopFromTheStart) {
    auto& sound = CreateManagers();
    // About half a second in, so that a restart at time 0 can be told from a resume.
    Frames(30);
    AudioSource* first = Sources("music").at(0);
    EXPECT_GT(first->time(), 0.0f);

    sound.SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_FALSE(sound.IsMusicOn());
    EXPECT_TRUE(sound.loopingAudioSources().empty());
    EXPECT_TRUE(Sources("music").empty());
    Frames(1);
    EXPECT_EQ(ChildCount(), 0);
    // Music off: playing it does nothing, silently.
    LogCapture log;
    // The arguments after the id are loop and delay in seconds.
    sound.Play("ambience", true, 0.0f);
    EXPECT_EQ(ChildCount(), 0);

    sound.SetSoundTypeOnOff(SoundType::Music, true);
    auto music = Sources("music");
    ASSERT_EQ(music.size(), 1u);
    // Switching on makes a new source at once, without waiting for a frame, and the old position
    // is not kept.
    EXPECT_FLOAT_EQ(music[0]->time(), 0.0f);
    EXPECT_TRUE(music[0]->isPlaying());
    // Only the play-on-start loop comes back.
    EXPECT_TRUE(Sources("ambience").empty());

    // Already on: no second loop.
    sound.SetSoundTypeOnOff(SoundType::Music, true);
    EXPECT_EQ(Sources("music").size(), 1u);
    EXPECT_EQ(sound.loopingAudioSources().size(), 1u);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SoundManagerTest, SoundEffectsOffPlaysNothing) {
    auto& sound = CreateManagers();
    Frames(1);
    sound.Play("tile-placed");
    ASSERT_EQ(Sources("tile-placed").size(), 1u);
    sound.SetSoundTypeOnOff(SoundType::SoundEffect, false);
    // Switching effects off stops the one that plays, and leaves the music alone.
    EXPECT_TRUE(Sources("tile-placed").empty());
    EXPECT_EQ(Sources("music").size(), 1u);

    sound.Play("tile-placed");
    sound.Play("level-completed", false, 0.5f);
    EXPECT_TRUE(Sources("tile-placed").empty());
    EXPECT_TRUE(Sources("level-completed").empty());
    EXPECT_TRUE(sound.playingAudioSources().empty());
}

// Each call gets its own source, so equal sounds overlap instead of cutting each other off. The
// type and the volume come from the sound's entry.
TEST_F(SoundManagerTest, OneShotsOverlapAndAreDestroyedAfterTheyEnd) {
    auto& sound = CreateManagers();
    Frames(1);
    sound.Play("tile-placed");
    Frames(1);
    sound.Play("tile-placed");
    sound.Play("tile-placed");
    auto sources = Sources("tile-placed");
    ASSERT_EQ(sources.size(), 3u);
    for (AudioSource* source : sources) {
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FALSE(source->loop);
        EXPECT_FLOAT_EQ(source->volume, 0.6f);
    }
    EXPECT_EQ(sound.playingAudioSources().size(), 3u);

    // The first ends a frame before the other two; each goes in the frame in which it is over.
    Frames(6);
    // The first has run 7 frames, 7/60 = 0.117 s, which is past its 0.105 s. The other two are at
    // 6/60 = 0.1 s and still have a little left.
    EXPECT_EQ(Sources("tile-placed").size(), 2u);
    Frames(1);
    EXPECT_TRUE(Sources("tile-placed").empty());
    EXPECT_TRUE(sound.playingAudioSources().empty());
    EXPECT_EQ(ChildCount(), 1);  // the music
}

// A waiting sound is not yet audible but must not be mistaken for a finished one and cleaned up.
// The source therefore exists from the call on, while the voice starts only after the delay.
TEST_F(SoundManagerTest, DelayedSoundIsKeptUntilItHasPlayed) {
    auto& sound = CreateManagers();
    Frames(1);
    // The music has already started a voice, so later counts are compared with this one.
    const long long voicesBefore = Engine::Audio::output().voicesStarted();
    sound.Play("tile-placed", false, 0.5f);

    // Waiting for 30 frames: it counts as playing and stays.
    Frames(20);
    ASSERT_EQ(Sources("tile-placed").size(), 1u);
    EXPECT_EQ(Engine::Audio::output().voicesStarted(), voicesBefore);
    // Now 35 frames, 0.583 s, have passed since the call: the 0.5 s delay is over and the 0.105 s
    // clip is still running.
    Frames(15);
    ASSERT_EQ(Sources("tile-placed").size(), 1u);
    EXPECT_EQ(Engine::Audio::output().voicesStarted(), voicesBefore + 1);
    // Then it plays its clip and goes.
    Frames(10);
    EXPECT_TRUE(Sources("tile-placed").empty());
    EXPECT_TRUE(sound.playingAudioSources().empty());
}

TEST_F(SoundManagerTest, StopByIdAndByType) {
    auto& sound = CreateManagers();
    Frames(1);
    sound.Play("ambience", true, 0.0f);
    sound.Play("tile-placed");
    // The same id as a loop, next to the one-shot above, so that Stop() by id has to search both
    // lists.
    sound.Play("tile-placed", true, 0.0f);
    sound.Play("level-completed");

    sound.Stop("tile-placed");
    EXPECT_TRUE(Sources("tile-placed").empty());
    EXPECT_EQ(Sources("level-completed").size(), 1u);
    // "music" and "ambience" remain; the looping "tile-placed" is gone.
    EXPECT_EQ(sound.loopingAudioSources().size(), 2u);

    sound.Stop(SoundType::Music);
    EXPECT_TRUE(Sources("music").empty());
    EXPECT_TRUE(Sources("ambience").empty());
    EXPECT_TRUE(sound.loopingAudioSources().empty());
    EXPECT_EQ(Sources("level-completed").size(), 1u);
    // Stopping switches nothing off.
    EXPECT_TRUE(sound.IsMusicOn());
    // After the frame only "level-completed" is left as a child: its 1 s clip has barely begun.
    Frames(1);
    EXPECT_EQ(ChildCount(), 1);
}

TEST_F(SoundManagerTest, UnknownIdLogsOneErrorAndPlaysNothing) {
    auto& sound = CreateManagers();
    Frames(1);
    LogCapture log;
    sound.Play("no-such-sound");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Error);
    EXPECT_EQ(log.entries[0].message,
              "[SoundManager] There is no Sound Info with the given id: no-such-sound");
    // The one child is the music, so the failed call created no source.
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_EQ(sound.GetSoundInfo("no-such-sound"), nullptr);
}

// The text is compared as a whole, so the order of the keys counts. The keys and the section id
// are also what the save file cases below use; renaming one would lose the switches in existing
// files.
TEST_F(SoundManagerTest, SectionHoldsBothSwitchesInOrder) {
    auto& sound = CreateManagers();
    sound.SetSoundTypeOnOff(SoundType::SoundEffect, false);
    EXPECT_EQ(Hollowpine::Utilities::ConvertToJsonString(sound.Save(), false),
              R"({"is_music_on":true,"is_sound_effects_on":false})");
    EXPECT_EQ(sound.SaveId(), "sound_manager");
}

// One save file and the switches expected after loading it.
struct SectionCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    const char* file;
    bool musicOn;
    bool effectsOn;
};
// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundSectionTest : public SoundManagerTest,
                         public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SoundSectionTest, SwitchesReadFromTheSaveFile) {
    // Written before the managers exist, since they read it on creation. The temporary stream
    // closes at the end of the statement, so the text is on disk by then.
    std::ofstream(data.str() + "/save.json") << GetParam().file;
    auto& sound = CreateManagers();
    EXPECT_EQ(sound.IsMusicOn(), GetParam().musicOn);
    EXPECT_EQ(sound.IsSoundEffectsOn(), GetParam().effectsOn);
    Frames(1);
    // A loaded "off" must also hold back the play-on-start loop, not just show in the getter.
    EXPECT_EQ(Sources("music").size(), GetParam().musicOn ? 1u : 0u);
}

// With no section, or one that is not an object, both switches keep their default, on. An object
// without the keys is taken as a valid section, and each missing key reads as off.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundSectionTest,
    ::testing::Values(
        SectionCase{"SectionMissing", R"({"game":{}})", true, true},
        SectionCase{"BothOff",
                    R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":false}})", false,
                    false},
        SectionCase{"MusicOff",
                    R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})", false,
                    true},
        SectionCase{"KeysMissing", R"({"sound_manager":{}})", false, false},
        SectionCase{"SectionNotAnObject", R"({"sound_manager":true})", true, true}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

TEST_F(SoundManagerTest, SwitchesSurviveARestart) {
    auto& sound = CreateManagers();
    Frames(1);
    sound.SetSoundTypeOnOff(SoundType::Music, false);
    // Pausing and running a frame lets the changed switch reach the save file before the restart.
    headless->Pause();
    Frames(1);

    // Starts the engine afresh; objects from the first run, including `sound`, must not be used
    // after this.
    Boot();
    auto& again = CreateManagers();
    EXPECT_FALSE(again.IsMusicOn());
    EXPECT_TRUE(again.IsSoundEffectsOn());
    Frames(1);
    EXPECT_TRUE(Sources("music").empty());
}

TEST_F(SoundManagerTest, WorksWithoutASaveManager) {
    // Built by hand because CreateManagers() would add a save manager. Both switches then fall
    // back to on.
    managerObject = &GameObject::Create("SoundManager");
    auto& sound = managerObject->AddComponent<SoundManager>();
    EXPECT_TRUE(sound.IsMusicOn());
    EXPECT_TRUE(sound.IsSoundEffectsOn());
}

}  // namespace

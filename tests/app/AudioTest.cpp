// The engine's audio source on the engine clock, with the silent device and with the real mixer
// (on SDL's dummy driver when the machine has no sound card).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "Sounds.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "sdl/SdlAudio.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

class AudioSourceTest : public LinkwellTest::EngineTest {
protected:
    // Nothing sounds until the test calls Play or PlayDelayed. The clip may be null, which one of
    // the tests below relies on.
    AudioSource& Source(Engine::AudioClipPtr clip, bool loop = false) {
        auto& s = Engine::GameObject::Create("sound").AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    /// Frames until the source stops playing (at most `limit`).
    int FramesUntilSilent(AudioSource& s, int limit = 1000) {
        // A source that never stops gives back `limit` instead of hanging the test.
        int n = 0;
        while (s.isPlaying() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    Engine::AudioOutput& out() { return Engine::Audio::output(); }
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthOnTheUnscaledClock) {
    // Half a second at 60 frames per second is 30 frames, whatever the game's time scale.
    struct Case {
        float timeScale;
    };
    // 0.5 s x 60 = 30 frames in all three cases. A source that followed the time scale would never
    // end at 0 and would end after about 10 frames at 3.
    for (Case c : {Case{1.0f}, Case{0.0f}, Case{3.0f}}) {
        SCOPED_TRACE(c.timeScale);
        Engine::Time::SetTimeScale(c.timeScale);
        Frames(1);
        // Counted afresh on each pass and compared as a difference, so voices that are already
        // active don't matter.
        int before = out().activeVoices();
        AudioSource& s = Source(AudioClip::Silent("half", 0.5));
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(out().activeVoices(), before + 1);
        EXPECT_EQ(FramesUntilSilent(s), 30);
        // The device's voice ends with the frame's update.
        Frames(1);
        EXPECT_EQ(out().activeVoices(), before);
    }
    // The time scale is global to the engine, so the last case's 3 is put back to normal.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, DelayedSoundCountsAsPlayingWhileItWaits) {
    Frames(1);
    long long started = out().voicesStarted();
    AudioSource& s = Source(AudioClip::Silent("chime", 0.25));
    s.PlayDelayed(0.5f);
    EXPECT_TRUE(s.isPlaying());
    // The 0.5 s delay is 30 frames: after 29 the source still waits, and the 30th starts the
    // voice. The 0.25 s clip then takes 15 more.
    Frames(29);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(out().voicesStarted(), started) << "nothing sounds before the delay has passed";
    Frames(1);
    EXPECT_EQ(out().voicesStarted(), started + 1);
    EXPECT_EQ(FramesUntilSilent(s), 15);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndRestartsFromTheStart) {
    Frames(1);
    AudioSource& s = Source(AudioClip::Silent("music", 0.2), true);
    s.Play();
    Frames(100);
    EXPECT_TRUE(s.isPlaying());
    // 100 frames are 1.667 s, which is eight full rounds of 0.2 s and 0.067 s into the ninth.
    EXPECT_NEAR(s.time(), std::fmod(100.0 / 60.0, 0.2), 1e-3);
    int voices = out().activeVoices();
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(out().activeVoices(), voices - 1);
    s.Play();
    // Play after Stop begins at zero; resuming would have given about 0.067 again.
    EXPECT_NEAR(s.time(), 0.0, 1e-6);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectSilencesIt) {
    Frames(1);
    int before = out().activeVoices();
    // Ten seconds is far longer than the test runs, so neither source can fall silent by reaching
    // its end.
    AudioSource& a = Source(AudioClip::Silent("a", 10), true);
    AudioSource& b = Source(AudioClip::Silent("b", 10));
    a.Play();
    b.Play();
    EXPECT_EQ(out().activeVoices(), before + 2);
    // Deactivating shows in isPlaying() at once, with no frame in between. The voice count is
    // checked only after a frame has followed both the deactivation and the destruction.
    a.gameObject().SetActive(false);
    EXPECT_FALSE(a.isPlaying());
    Engine::Destroy(b.gameObject());
    Frames(1);
    EXPECT_EQ(out().activeVoices(), before);
}

TEST_F(AudioSourceTest, PlayOnAnInactiveObjectWarnsAndStaysSilent) {
    LinkwellTest::LogCapture log;
    AudioSource& s = Source(AudioClip::Silent("x", 1));
    s.gameObject().SetActive(false);
    s.Play();
    s.PlayDelayed(1.0f);
    EXPECT_FALSE(s.isPlaying());
    // One warning for each call: PlayDelayed is refused straight away, not when its delay runs
    // out.
    EXPECT_EQ(log.CountContaining("[AudioSource] Can not play a disabled audio source"), 2);
}

TEST_F(AudioSourceTest, SourceWithoutClipNeverCountsAsPlaying) {
    AudioSource& s = Source(nullptr);
    s.Play();
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioClipTest, SamplesAreCleanedAndLengthFollowsThem) {
    // Five samples at 10 per second in two channels: the fifth has no partner and is dropped,
    // leaving 4 samples, or 2 frames, and 2 / 10 = 0.2 s.
    auto clip = AudioClip::FromSamples("c", {0.5f, 2.0f, -3.0f, std::nanf(""), 0.1f}, 10, 2);
    // Stereo drops the odd last sample; out-of-range and broken samples are clamped or zeroed.
    ASSERT_EQ(clip->samples().size(), 4u);
    EXPECT_EQ(clip->samples()[1], 1.0f);
    EXPECT_EQ(clip->samples()[2], -1.0f);
    EXPECT_EQ(clip->samples()[3], 0.0f);
    EXPECT_EQ(clip->sampleFrames(), 2);
    EXPECT_DOUBLE_EQ(clip->length(), 0.2);
    // A negative length is taken as zero.
    EXPECT_DOUBLE_EQ(AudioClip::Silent("s", -4)->length(), 0.0);
}

// ---- The real mixer
// ------------------------------------------------------------------------------

class MixerTest : public LinkwellTest::EngineTest {
protected:
    // Each mixer is a local of its test's body and is already gone here, so the output set by the
    // test is dropped before the base class tears down the engine.
    void TearDown() override {
        Engine::Audio::SetOutput(nullptr);
        LinkwellTest::EngineTest::TearDown();
    }
};

TEST_F(MixerTest, DriverThatCannotOpenFallsBackToTheDummyDriver) {
    // isOpen() is true even though the requested driver failed, so only driver() and name() tell
    // which one is really in use.
    Engine::SdlAudioOutput mixer("no-such-driver");
    ASSERT_TRUE(mixer.isOpen());
    EXPECT_EQ(mixer.driver(), "dummy");
    EXPECT_EQ(mixer.name(), "sdl:dummy");
}

TEST_F(MixerTest, SynthesisedClipSoundsOnTheMixerAndEndsOnTime) {
    Engine::SdlAudioOutput mixer;  // the machine's sound card, or the dummy driver without one
    ASSERT_TRUE(mixer.isOpen()) << "neither a sound card nor the dummy driver opened";
    Engine::Audio::SetOutput(&mixer);
    Frames(1);
    auto& s = Engine::GameObject::Create("click").AddComponent<AudioSource>();
    s.clip = Linkwell::Sounds::Synthesize(Linkwell::Sounds::TilePlaced);
    s.volume = 0.5f;
    s.Play();
    EXPECT_EQ(mixer.mixingChannels(), 1);
    // Voice ids follow the running count of voices started, so straight after Play that count is
    // the id of the newest voice.
    EXPECT_NEAR(mixer.voiceVolume(static_cast<int>(mixer.voicesStarted())), 0.5f, 0.01f);
    // The source's timing is the engine clock's, the same as on the silent device.
    int frames = 0;
    while (s.isPlaying() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // A partly used frame counts as a whole one: 6.6 frames of sound take 7. The small subtraction
    // keeps a clip that ends exactly on a frame from being rounded up by floating-point error, as
    // 6.0000000001 would become 7.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(s.clip->length() * 60.0 - 1e-9)));
    Frames(1);
    EXPECT_EQ(mixer.activeVoices(), 0);
    // The device itself finishes the chunk soon after (it mixes in real time, on its own thread,
    // which a busy machine may hold up for a while).
    for (int waited = 0; mixer.mixingChannels() != 0 && waited < 3000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(mixer.mixingChannels(), 0);
}

TEST_F(MixerTest, VolumeAndMuteReachAPlayingVoice) {
    Engine::SdlAudioOutput mixer("dummy");
    ASSERT_TRUE(mixer.isOpen());
    Engine::Audio::SetOutput(&mixer);
    auto& s = Engine::GameObject::Create("music").AddComponent<AudioSource>();
    s.clip = Engine::AudioClip::FromSamples("tone", std::vector<float>(44100, 0.1f));
    s.loop = true;
    s.Play();
    int voice = static_cast<int>(mixer.voicesStarted());
    EXPECT_NEAR(mixer.voiceVolume(voice), 1.0f, 0.01f);
    s.volume = 0.25f;
    // Volume and mute are plain fields, so a change reaches the voice with the next frame's
    // update. Stop, below, acts without one.
    Frames(1);
    EXPECT_NEAR(mixer.voiceVolume(voice), 0.25f, 0.01f);
    s.mute = true;
    Frames(1);
    EXPECT_EQ(mixer.voiceVolume(voice), 0.0f);
    s.Stop();
    EXPECT_EQ(mixer.mixingChannels(), 0);
}

TEST_F(MixerTest, ManyOverlappingSoundsGetChannels) {
    Engine::SdlAudioOutput mixer("dummy");
    ASSERT_TRUE(mixer.isOpen());
    auto clip = Engine::AudioClip::FromSamples("long", std::vector<float>(44100 * 2, 0.05f));
    std::vector<int> voices;
    // The voices are started on the mixer itself, with no AudioSource and no frames run, so the
    // counts below depend on the mixer alone.
    for (int i = 0; i < 40; ++i)
        voices.push_back(mixer.Play(clip, false, 1.0f, 0.0));
    EXPECT_EQ(mixer.mixingChannels(), 40) << "the mixer grows its channels past the first 32";
    for (int v : voices)
        mixer.Stop(v);
    EXPECT_EQ(mixer.mixingChannels(), 0);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

}  // namespace

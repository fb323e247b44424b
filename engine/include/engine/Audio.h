#pragma once
// Sound: clips (sample data, or only a length), the audio source component that plays them, and the
// output device the backend provides (a mixer on a sound card, or a silent device).
//
// Whether a source is playing is measured on the engine's unscaled clock, not asked of the device:
// a one-shot started at unscaled time t with a clip of length L plays while t <= now < t + L. So a
// silent device (no sound card, headless runs, tests) keeps exactly the timing of a real one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine {

/// A sound: interleaved float samples in [-1, 1] at a sample rate, or only a length in seconds (a
/// clip that plays silence, for tests and headless runs). Clips are shared and never change.
class AudioClip {
public:
    /// A clip of sample data; `channels` is 1 (mono) or 2 (stereo, interleaved left/right).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int frequency = 44100, int channels = 1);
    /// A clip that has a length and no sound.
    static std::shared_ptr<const AudioClip> Silent(std::string name, double seconds);

    const std::string& name() const { return name_; }
    /// Seconds.
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Interleaved samples; empty for a silent clip.
    const std::vector<float>& samples() const { return samples_; }
    /// Sample frames (one sample per channel).
    std::int64_t sampleFrames() const;

    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels,
              double length);

private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_ = 44100;
    int channels_ = 1;
    double length_ = 0.0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// What the engine asks of a sound device. Voices are numbered from 1; 0 means "none".
/// Called on the main thread only.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// "silent", or the device the backend opened (for the log and tests).
    virtual std::string name() const = 0;
    /// Starts a voice now, from `offsetSeconds` into the clip. Never fails from the caller's
    /// point of view: a device that cannot play returns a voice that stays silent.
    virtual int Play(const AudioClipPtr& clip, bool loop, float volume, double offsetSeconds) = 0;
    /// Ends a voice (harmless for a voice that has ended or never existed).
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    /// Voices started and not stopped yet (the source stops a one-shot when its time is up).
    virtual int activeVoices() const = 0;
    /// Voices started since the device opened.
    virtual long long voicesStarted() const = 0;
    /// While the application is paused the device holds its sound.
    virtual void SetPaused(bool /*paused*/) {}
};

/// A device with no speaker: it accepts every voice and plays nothing.
class SilentAudioOutput : public AudioOutput {
public:
    std::string name() const override { return "silent"; }
    int Play(const AudioClipPtr& clip, bool loop, float volume, double offsetSeconds) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    int activeVoices() const override { return static_cast<int>(voices_.size()); }
    long long voicesStarted() const override { return started_; }

private:
    std::vector<int> voices_;
    int next_ = 1;
    long long started_ = 0;
};

/// The current output device.
class Audio {
public:
    /// The device the backend installed, or a silent one when none is installed.
    static AudioOutput& output();
    /// Installs a device (not owned; the backend keeps it alive and uninstalls it with nullptr).
    static void SetOutput(AudioOutput* output);
};

/// Plays a clip on the object it sits on. Stops when disabled or destroyed.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    /// 0 to 1; changes reach a playing voice at the next frame's update.
    float volume = 1.0f;
    bool mute = false;

    /// Plays from the play position (see SetTime) now; restarts a source that is playing.
    void Play();
    /// Plays after `seconds` of unscaled time. The source counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    /// True from Play (or PlayDelayed) until Stop, or until a one-shot's clip has ended.
    bool isPlaying() const;
    /// The position in the clip, in seconds, while playing; else where the next Play starts.
    float time() const;
    /// Where the next Play starts, in seconds into the clip (0 after every play).
    void SetTime(float seconds);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartVoice();
    void EndVoice();
    float EffectiveVolume() const;

    bool playing_ = false;
    bool waiting_ = false;
    double startAt_ = 0.0;  // unscaled time the sound starts (or started)
    double offset_ = 0.0;   // seconds into the clip at startAt_
    double nextOffset_ = 0.0;
    int voice_ = 0;
    float sentVolume_ = -1.0f;
};

}  // namespace Engine

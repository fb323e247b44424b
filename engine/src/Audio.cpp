/*
 * Builds audio clips, picks the output device and runs the playback state of audio sources. A
 * source starts a voice on the current device and keeps its number, but decides from the engine's
 * unscaled clock, not from the device, when the sound has ended. Update must therefore run each
 * frame to start delayed sounds, pass on volume changes and release finished voices. With no
 * device installed, a silent one takes the calls, so sources keep the same timing without sound.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {
namespace {

// The clock adds up frame steps; a sound of half a second at 60 frames per second lasts 30 frames,
// not 31 because the sum came out a hair short.
constexpr double kClockSlack = 1e-7;

}  // namespace

// ---- AudioClip ----------------------------------------------------------------------------------

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels,
                     double length)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency),
      channels_(channels),
      length_(length) {}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency,
                                    int channels) {
    if (frequency < 1) frequency = 44100;
    if (channels != 2) channels = 1;
    // A stray last half-frame of a stereo clip is dropped rather than read past.
    if (channels == 2 && samples.size() % 2 != 0) samples.pop_back();
    // Non-finite samples become silence here, since std::clamp would let a NaN through.
    for (float& s : samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // The integer division counts whole frames before dividing by the rate: 88200 stereo samples
    // are 44100 frames, which at 44100 Hz last 1 second.
    double length = static_cast<double>(samples.size() / static_cast<size_t>(channels)) / frequency;
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency,
                                             channels, length);
}

AudioClipPtr AudioClip::Silent(std::string name, double seconds) {
    // Written as a negated comparison so that NaN also ends up as 0. The clip has a length but no
    // samples, so sampleFrames() is 0 whatever its duration.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) seconds = 0.0;
    return std::make_shared<const AudioClip>(std::move(name), std::vector<float>{}, 44100, 1,
                                             seconds);
}

std::int64_t AudioClip::sampleFrames() const {
    return static_cast<std::int64_t>(samples_.size()) / channels_;
}

// ---- Silent device and the current device -------------------------------------------------------

int SilentAudioOutput::Play(const AudioClipPtr&, bool, float, double) {
    int voice = next_++;
    voices_.push_back(voice);
    ++started_;
    return voice;
}

void SilentAudioOutput::Stop(int voice) {
    // A voice leaves the list only here, not when its clip runs out; AudioSource::Update makes
    // this call once the clock says the sound is over.
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void SilentAudioOutput::SetVolume(int, float) {}

namespace {

// Returns a reference to the pointer so that SetOutput can assign through it; null selects the
// silent device in Audio::output(). The device is not owned, so it must outlive its use here.
AudioOutput*& installedOutput() {
    static AudioOutput* output = nullptr;
    return output;
}

}  // namespace

AudioOutput& Audio::output() {
    static SilentAudioOutput silent;
    AudioOutput* installed = installedOutput();
    return installed ? *installed : silent;
}

void Audio::SetOutput(AudioOutput* output) {
    installedOutput() = output;
}

// ---- AudioSource --------------------------------------------------------------------------------

float AudioSource::EffectiveVolume() const {
    if (mute || !std::isfinite(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] Can not play a disabled audio source on '" + name() + "'");
        return;
    }
    // No delay (or a nonsensical one) starts the sound now.
    const bool delayed = seconds > 0.0f && std::isfinite(seconds);
    // Ends the earlier voice before a restart, or its number would be overwritten and nothing
    // could stop it.
    EndVoice();
    offset_ = nextOffset_;
    // A position set by SetTime serves one start only: after SetTime(2), the first Play begins at
    // 2 seconds and the next at 0.
    nextOffset_ = 0.0;
    startAt_ = Time::unscaledTime() + (delayed ? seconds : 0.0f);
    playing_ = true;
    waiting_ = delayed;
    if (!delayed) StartVoice();
}

void AudioSource::Stop() {
    EndVoice();
    playing_ = false;
    waiting_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (waiting_ || loop) return true;
    double length = clip ? clip->length() : 0.0;
    // The end is the start time plus what was left of the clip: a 3 second clip started at clock
    // 10 from offset 1 plays until 12.
    return Time::unscaledTime() + kClockSlack < startAt_ + (length - offset_);
}

float AudioSource::time() const {
    if (!playing_) return static_cast<float>(nextOffset_);
    double length = clip ? clip->length() : 0.0;
    double t = std::max(0.0, Time::unscaledTime() - startAt_) + offset_;
    if (waiting_) t = offset_;
    // Returns before the fmod below could divide by a zero length. When looping, a 2 second clip
    // started at offset 1 and heard for 4 seconds gives 5 mod 2, so 1.
    if (length <= 0.0) return 0.0f;
    if (loop) t = std::fmod(t, length);
    return static_cast<float>(std::min(t, length));
}

void AudioSource::SetTime(float seconds) {
    // Only the next start uses this value; a sound already playing keeps its position.
    nextOffset_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    if (clip && nextOffset_ > clip->length()) nextOffset_ = clip->length();
}

void AudioSource::StartVoice() {
    // Remembered so that Update calls the device only when the volume differs from what it was
    // last given.
    sentVolume_ = EffectiveVolume();
    if (!clip) {
        // Nothing to hear; the source still counts as playing for no time (or forever when
        // looping).
        voice_ = 0;
        return;
    }
    voice_ = Audio::output().Play(clip, loop, sentVolume_, offset_);
}

void AudioSource::EndVoice() {
    // Voice 0 means none, so calling this repeatedly is harmless, as when OnDisable and OnDestroy
    // both stop the source.
    if (voice_ != 0) Audio::output().Stop(voice_);
    voice_ = 0;
}

void AudioSource::Update() {
    if (!playing_) return;
    double now = Time::unscaledTime();
    if (waiting_) {
        if (now + kClockSlack < startAt_) return;
        // Started a little late (frames are discrete): begin as far into the clip as the engine
        // clock says the sound should be.
        waiting_ = false;
        // A sound due at 1.00 but reached at 1.01 starts 0.01 further into the clip. Moving
        // startAt_ to now as well keeps the end time computed by isPlaying() unchanged.
        offset_ += std::max(0.0, now - startAt_);
        startAt_ = now;
        // The frame came so late that the whole clip has already passed, so no voice is started.
        if (!loop && clip && offset_ >= clip->length()) {
            playing_ = false;
            return;
        }
        StartVoice();
        return;
    }
    if (!isPlaying()) {
        EndVoice();
        playing_ = false;
        return;
    }
    float v = EffectiveVolume();
    if (v != sentVolume_ && voice_ != 0) {
        Audio::output().SetVolume(voice_, v);
        sentVolume_ = v;
    }
}

void AudioSource::OnDisable() {
    // Cancels a delayed start that is still waiting as well as a sounding voice.
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Engine

#pragma once
// The sound device: SDL2_mixer on the system's audio driver. With no sound card the system driver
// fails to open; the device then retries on SDL's dummy driver, which mixes in real time and plays
// nothing, so sounds keep their timing. If even that fails the output stays silent (every voice
// is accepted and nothing plays). Opening logs one line: the driver in use, or why there is no
// sound device and what plays instead.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioOutput : public AudioOutput {
public:
    /// Opens the device. `driver` forces an SDL audio driver by name ("dummy", "alsa", ...);
    /// empty lets SDL choose.
    explicit SdlAudioOutput(const std::string& driver = {});
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// The mixer is running (on a sound card or on the dummy driver).
    bool isOpen() const { return open_; }
    /// The SDL driver in use ("pulseaudio", "alsa", "dummy"), empty when closed.
    const std::string& driver() const { return driver_; }

    std::string name() const override;
    int Play(const AudioClipPtr& clip, bool loop, float volume, double offsetSeconds) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    int activeVoices() const override { return static_cast<int>(voices_.size()); }
    long long voicesStarted() const override { return started_; }
    void SetPaused(bool paused) override;

    /// Voices the mixer is sounding right now (what the device itself reports).
    int mixingChannels() const;
    /// The mixer's volume (0 to 1) of a voice that holds a channel; -1 for any other voice.
    float voiceVolume(int voice) const;

private:
    struct Converted;
    struct Voice {
        int channel = -1;
        std::shared_ptr<Converted> data;
        Mix_Chunk* partial = nullptr;  // a chunk that starts part-way into the clip
    };
    struct CacheEntry {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<Converted> data;
    };

    /// Opens the mixer on a driver; on failure says why.
    bool OpenMixer(const std::string& driver, std::string& why);
    std::shared_ptr<Converted> Convert(const AudioClipPtr& clip);
    void ReleaseVoice(Voice& voice);

    bool open_ = false;
    std::string driver_;
    int frequency_ = 0;
    int channels_ = 0;
    int frameBytes_ = 0;
    unsigned short format_ = 0;
    std::map<int, Voice> voices_;
    std::vector<int> channelOwner_;
    std::map<const AudioClip*, CacheEntry> cache_;
    int nextVoice_ = 1;
    long long started_ = 0;
};

}  // namespace Engine

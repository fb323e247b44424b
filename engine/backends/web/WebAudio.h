#pragma once
// The sound device of the web build: the browser's Web Audio. Each clip becomes an audio buffer
// once (at its own sample rate; the browser resamples), each voice a buffer source with a gain.
// Browsers keep sound off until the player first touches the page: voices started before then
// are kept silent, with the engine's timing unchanged (AudioSource measures its own clock).

#include <map>
#include <memory>
#include <vector>

#include "engine/Audio.h"

namespace Engine {

class WebAudioOutput : public AudioOutput {
public:
    WebAudioOutput();
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    std::string name() const override { return "web audio"; }
    int Play(const AudioClipPtr& clip, bool loop, float volume, double offsetSeconds) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    int activeVoices() const override { return static_cast<int>(voices_.size()); }
    long long voicesStarted() const override { return started_; }
    void SetPaused(bool paused) override;

private:
    struct CacheEntry {
        std::weak_ptr<const AudioClip> clip;
        int buffer = 0;
    };
    int BufferFor(const AudioClipPtr& clip);

    std::map<int, int> voices_;  // engine voice -> page voice (0: silent)
    std::map<const AudioClip*, CacheEntry> cache_;
    int nextVoice_ = 1;
    long long started_ = 0;
};

}  // namespace Engine

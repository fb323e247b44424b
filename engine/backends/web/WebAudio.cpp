/*
 * Plays clips through the page's audio functions, mapping engine voices to page voices and clips
 * to page buffers. Play fetches or creates the clip's buffer and records a voice, which Stop and
 * SetVolume later look up. A zero on the page side means there is nothing to play, yet the engine
 * voice still exists.
 */
#include "web/WebAudio.h"

#include "web/WebJs.h"

namespace Engine {

WebAudioOutput::WebAudioOutput() = default;

WebAudioOutput::~WebAudioOutput() {
    for (auto& [voice, page] : voices_)
        if (page) lw_audio_stop(page);
    for (auto& [key, entry] : cache_)
        if (entry.buffer) lw_audio_clip_delete(entry.buffer);
}

int WebAudioOutput::BufferFor(const AudioClipPtr& clip) {
    // Clips that have gone give their buffers back (a clip's address can be reused).
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The weak pointer lets the cache notice a dead clip without keeping it alive.
        if (it->second.clip.expired()) {
            if (it->second.buffer) lw_audio_clip_delete(it->second.buffer);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    auto it = cache_.find(clip.get());
    if (it != cache_.end()) return it->second.buffer;
    int buffer = 0;
    if (!clip->samples().empty() && clip->sampleFrames() > 0)
        buffer = lw_audio_clip(clip->samples().data(), static_cast<int>(clip->sampleFrames()),
                               clip->channels(), clip->frequency());
    // A zero buffer is cached too, so an empty clip is not tried again on each play.
    cache_[clip.get()] = {clip, buffer};
    return buffer;
}

int WebAudioOutput::Play(const AudioClipPtr& clip, bool loop, float volume, double offsetSeconds) {
    int voice = nextVoice_++;
    ++started_;
    int page = 0;
    if (clip) {
        int buffer = BufferFor(clip);
        if (buffer) page = lw_audio_play(buffer, loop ? 1 : 0, volume, offsetSeconds);
    }
    // Recorded even when silent, so the voice counts as active until Stop removes it.
    voices_[voice] = page;
    return voice;
}

void WebAudioOutput::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second) lw_audio_stop(it->second);
    voices_.erase(it);
}

void WebAudioOutput::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end() && it->second) lw_audio_volume(it->second, volume);
}

void WebAudioOutput::SetPaused(bool paused) {
    lw_audio_pause(paused ? 1 : 0);
}

}  // namespace Engine

/*
 * Plays clips through SDL_mixer and tracks them as numbered voices. Play converts a clip to the
 * device's format, or takes the cached conversion, starts it on a mixer channel and stores a voice
 * under a new id, which Stop and the volume calls look up. channelOwner_ maps a channel back to
 * the voice id that holds it, with 0 for none, and must agree with the voices' channel fields. A
 * voice stays in the map until it is stopped, even after its sound has ended. Sample memory is
 * shared between cache and voices, and must outlive the chunks that point into it.
 */
#include "sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "sdl/LibraryMessages.h"

namespace Engine {

/// A clip in the device's own format, ready for the mixer.
struct SdlAudioOutput::Converted {
    // The chunk points into these bytes rather than owning a copy, so they must not be resized or
    // freed while it exists. The destructor body frees the chunk before the member goes.
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
    ~Converted() {
        // Freeing a chunk halts every channel that still plays it.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Both message settings come before the first open, since a failing driver prints while it is
// being opened.
SdlAudioOutput::SdlAudioOutput(const std::string& driver) {
    RouteSdlMessages();
    SilenceAlsaErrors();
    std::string why;
    if (OpenMixer(driver, why)) {
        Log::Info("[Audio] Sound on the " + driver_ + " driver, " + std::to_string(frequency_) +
                  " Hz");
        return;
    }
    // One line for the player, whatever was tried: a missing sound card is common and harmless.
    std::string dummyWhy;
    if (driver != "dummy" && OpenMixer("dummy", dummyWhy)) {
        Log::Info("[Audio] No sound device (" + why + "); playing on the silent dummy driver");
        return;
    }
    Log::Warning("[Audio] No sound device (" + why + ")" +
                 (dummyWhy.empty() ? "" : " and no dummy driver (" + dummyWhy + ")") +
                 "; sound is off for this run");
}

// The device fields are filled in only once everything has opened. Each failure undoes the steps
// before it, so the next call can start from a closed state.
bool SdlAudioOutput::OpenMixer(const std::string& driver, std::string& why) {
    // Only an override outranks the SDL_AUDIODRIVER environment variable (which may name the
    // driver that just failed).
    if (driver.empty()) {
        // Drops an override left by an earlier call, returning the choice to the environment
        // variable or SDL.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Linkwell");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("the audio driver did not start: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        // SDL counts subsystem starts. Without this quit, a retry would find audio already running
        // on the old driver and ignore the new hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another rate or channel count than the one asked for, so
    // conversions use what the mixer reports.
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
        why = std::string("the mixer has no format: ") + Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    frequency_ = freq;
    channels_ = channels;
    format_ = format;
    // Bytes in one sample for all channels together: 16-bit stereo gives 16 / 8 * 2 = 4.
    frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "unknown";
    Mix_AllocateChannels(32);
    channelOwner_.assign(32, 0);
    open_ = true;
    return true;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!open_) return;
    // Playback stops first, then the voices drop their chunks and data, then the cache drops the
    // last references, all before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_)
        ReleaseVoice(voice);
    voices_.clear();
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioOutput::name() const {
    return open_ ? "sdl:" + driver_ : "silent";
}

// Needs a clip and an open device. Entries are keyed by address, so dead clips are removed first:
// a new clip allocated at an old address would otherwise get the old one's sound.
std::shared_ptr<SdlAudioOutput::Converted> SdlAudioOutput::Convert(const AudioClipPtr& clip) {
    // Forget clips the game has let go.
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->second.clip.expired() ? cache_.erase(it) : std::next(it);
    auto found = cache_.find(clip.get());
    if (found != cache_.end()) return found->second.data;

    auto converted = std::make_shared<Converted>();
    const auto& samples = clip->samples();
    if (!samples.empty()) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()),
                              clip->frequency(), format_, static_cast<Uint8>(channels_),
                              frequency_) < 0) {
            Log::Warning("[Audio] Clip '" + clip->name() +
                         "' cannot be converted: " + SDL_GetError());
        } else {
            size_t inBytes = samples.size() * sizeof(float);
            // SDL converts in place, so the buffer must hold the largest stage, which is the input
            // size times len_mult.
            std::vector<Uint8> buffer(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
            std::memcpy(buffer.data(), samples.data(), inBytes);
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(inBytes);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                // When no conversion is needed, len_cvt is not the result and the input length
                // counts. With 4-byte frames, 4410 bytes are then cut to 4408.
                int outLen = cvt.needed ? cvt.len_cvt : cvt.len;
                // Whole sample frames only.
                outLen -= outLen % std::max(1, frameBytes_);
                buffer.resize(static_cast<size_t>(outLen));
                converted->bytes = std::move(buffer);
                if (!converted->bytes.empty())
                    converted->chunk =
                        Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(outLen));
            }
        }
    }
    // A failed conversion is stored too, with a null chunk, so it is not tried again while the
    // clip lives.
    cache_[clip.get()] = {clip, converted};
    return converted;
}

// The order matters: the channel is halted, then the partial chunk is freed, and only then the
// data it points into. Calling it twice is harmless, since the fields are cleared.
void SdlAudioOutput::ReleaseVoice(Voice& voice) {
    if (voice.channel >= 0 && voice.channel < static_cast<int>(channelOwner_.size())) {
        Mix_HaltChannel(voice.channel);
        channelOwner_[static_cast<size_t>(voice.channel)] = 0;
    }
    voice.channel = -1;
    if (voice.partial) Mix_FreeChunk(voice.partial);
    voice.partial = nullptr;
    voice.data.reset();
}

// Returns a fresh id whatever happens. With no device, no clip or no usable chunk the voice is
// still stored, without a channel. Ids start at 1, which leaves 0 free to mean "no owner".
int SdlAudioOutput::Play(const AudioClipPtr& clip, bool loop, float volume, double offsetSeconds) {
    int id = nextVoice_++;
    ++started_;
    Voice voice;
    if (open_ && clip) {
        voice.data = Convert(clip);
        Mix_Chunk* chunk = voice.data->chunk;
        if (chunk && offsetSeconds > 0) {
            // Rounded to whole frames before turning into bytes, so channels cannot swap or
            // samples split: 0.5 s at 44100 Hz with 4-byte frames is 22050 * 4 = 88200.
            Uint32 offset = static_cast<Uint32>(std::llround(offsetSeconds * frequency_)) *
                            static_cast<Uint32>(frameBytes_);
            // An offset at or past the end leaves nothing to play. The partial chunk shares the
            // clip's bytes, which voice.data keeps alive.
            if (offset < chunk->alen) {
                // Looping sounds restart from the start of the clip, one-shots end at its end.
                voice.partial = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
                chunk = voice.partial;
            } else {
                chunk = nullptr;
            }
        }
        if (chunk) {
            // A loop that starts part-way plays the rest once, then the whole clip for ever:
            // close enough for a music loop, and exact for the usual start at 0.
            int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            // All channels are busy, so their number doubles, from 32 to 64 the first time, and
            // the sound is tried once more.
            if (channel < 0) {
                int more = std::max(32, static_cast<int>(channelOwner_.size()) * 2);
                Mix_AllocateChannels(more);
                channelOwner_.resize(static_cast<size_t>(more), 0);
                channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            }
            if (channel >= 0) {
                if (channel >= static_cast<int>(channelOwner_.size()))
                    channelOwner_.resize(static_cast<size_t>(channel) + 1, 0);
                // A channel whose sound ended by itself may be reused: its old voice loses it.
                int previous = channelOwner_[static_cast<size_t>(channel)];
                // Without this, stopping the old voice later would halt the new sound on the same
                // channel.
                if (previous != 0) {
                    auto old = voices_.find(previous);
                    if (old != voices_.end()) old->second.channel = -1;
                }
                channelOwner_[static_cast<size_t>(channel)] = id;
                voice.channel = channel;
                // A channel keeps the volume of its last sound, so it is set on each start. 0.5
                // becomes 64 of 128.
                Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) *
                                                                 MIX_MAX_VOLUME)));
            } else {
                Log::Warning(std::string("[Audio] No free channel for '") + clip->name() +
                             "': " + Mix_GetError());
            }
        }
    }
    // Voice has no destructor, so moving it cannot free the partial chunk; ReleaseVoice must do
    // that before a voice is erased.
    voices_.emplace(id, std::move(voice));
    return id;
}

void SdlAudioOutput::Stop(int voiceId) {
    auto it = voices_.find(voiceId);
    if (it == voices_.end()) return;
    ReleaseVoice(it->second);
    voices_.erase(it);
}

// Ignored for an unknown id or a voice without a channel.
void SdlAudioOutput::SetVolume(int voiceId, float volume) {
    auto it = voices_.find(voiceId);
    if (it == voices_.end() || it->second.channel < 0) return;
    Mix_Volume(it->second.channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int SdlAudioOutput::mixingChannels() const {
    // Counts channels, not stored voices, and includes paused ones.
    return open_ ? Mix_Playing(-1) : 0;
}

float SdlAudioOutput::voiceVolume(int voiceId) const {
    auto it = voices_.find(voiceId);
    if (!open_ || it == voices_.end() || it->second.channel < 0) return -1.0f;
    // Passing -1 reads the volume without changing it. The mixer works in 128 steps, so 0.3 is
    // stored as 38 and comes back as about 0.297.
    return static_cast<float>(Mix_Volume(it->second.channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace Engine

#pragma once
// The game's sounds: a catalogue set up with the scene, played by id on throwaway audio sources
// (one child object "sound_<id>" per playing sound), music loops started on the first frame, and
// the player's two switches (music, sound effects), kept in the save file as the section
// "sound_manager":
//
//     {"is_music_on":true,"is_sound_effects_on":false}
//
// When the section is missing both switches are on; when it is there, a missing key reads as off.
//
// Sound ids played by the game: "tile-placed", "level-completed", "gift-awarded"; buttons play
// the ids set on their ButtonSound. An unknown id logs one error line and plays nothing.

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/WeakRef.h"
#include "framework/ISaveable.h"
#include "framework/SingletonComponent.h"

namespace Hollowpine {

enum class SoundType { SoundEffect = 0, Music = 1 };

/// One catalogue entry.
struct SoundInfo {
    std::string id;
    Engine::AudioClipPtr audioClip;
    SoundType type = SoundType::SoundEffect;
    /// Started as a loop on the first frame, and again whenever its type is switched on.
    bool playAndLoopOnStart = false;
    float clipVolume = 1.0f;
};

/// A sound that is playing: its catalogue entry and the source that plays it.
struct PlayingSound {
    SoundInfo soundInfo;
    Engine::WeakRef<Engine::AudioSource> audioSource;
};

class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
public:
    static constexpr const char* TypeName = "SoundManager";

    /// The catalogue, in scene order. Set before the first frame.
    std::vector<SoundInfo> soundInfos;

    /// Plays the sound once, now.
    void Play(const std::string& id);
    /// Plays the sound once or as a loop, after playDelay seconds of unscaled time when that is
    /// above 0. Every call starts a new source: the same one-shot played twice plays twice,
    /// overlapping. A switched-off type plays nothing.
    void Play(const std::string& id, bool loop, float playDelay);
    /// Stops every playing instance of the id, one-shots and loops.
    void Stop(const std::string& id);
    /// Stops every playing sound of the type.
    void Stop(SoundType type);
    /// The settings switch: off stops the type's sounds at once; on starts that type's
    /// play-on-start loops (one-shots are not replayed). Setting a switch to what it already is
    /// does nothing. The switches reach the disk with the next save.
    void SetSoundTypeOnOff(SoundType type, bool isOn);
    /// Starts the play-on-start loops of the type, in catalogue order.
    void PlayAtStart(SoundType type);
    /// The first catalogue entry with the id, or nullptr.
    const SoundInfo* GetSoundInfo(const std::string& id) const;

    bool IsMusicOn() const { return isMusicOn_; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn_; }

    const std::vector<PlayingSound>& playingAudioSources() const { return playing_; }
    const std::vector<PlayingSound>& loopingAudioSources() const { return looping_; }

    std::string SaveId() const override { return "sound_manager"; }
    JsonObject Save() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Hands the switches to the save manager, which keeps writing them.
    void OnDestroy() override;

private:
    bool IsOn(SoundType type) const;
    // Stops and removes the entries of both lists that match.
    template <class Match>
    void StopWhere(Match match);

    std::vector<PlayingSound> playing_;
    std::vector<PlayingSound> looping_;
    bool isMusicOn_ = true;
    bool isSoundEffectsOn_ = true;
};

}  // namespace Hollowpine

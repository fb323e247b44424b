/*
 * Plays sounds from a catalogue of entries looked up by id, giving each accepted request its own
 * child object with an audio source. One-shots and loops sit in separate lists: Update clears out
 * one-shots that have ended, while loops stay until a Stop call or a switch-off reaches them
 * through StopWhere. Two flags, one for music and one for the other sounds, decide whether a
 * request is heard. Awake restores them from the save and has to run before Start, whose Play
 * calls consult them.
 */
#include "framework/SoundManager.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/SaveManager.h"

namespace Hollowpine {

namespace {

// The reference is weak, so a source that is already gone is skipped. The whole child object made
// by Play goes, not just its audio source.
void DestroySource(const PlayingSound& sound) {
    if (Engine::AudioSource* source = sound.audioSource.Get()) {
        source->Stop();
        Engine::Destroy(source->gameObject());
    }
}

}  // namespace

void SoundManager::Awake() {
    SingletonComponent::Awake();
    SaveManager* saveManager = SaveManager::Instance();
    if (saveManager) saveManager->Register(*this);
    playing_.clear();
    looping_.clear();

    Platform::JsonNode section = saveManager ? saveManager->LoadSave(*this) : Platform::JsonNode();
    // With no save manager or no stored section, both kinds of sound start switched on.
    if (!section.IsObject()) {
        isMusicOn_ = true;
        isSoundEffectsOn_ = true;
    } else {
        isMusicOn_ = section["is_music_on"].AsBool();
        isSoundEffectsOn_ = section["is_sound_effects_on"].AsBool();
    }
}

void SoundManager::OnDestroy() {
    if (SaveManager::Exists()) SaveManager::Instance()->Unregister(*this);
}

void SoundManager::Start() {
    // Walks a copy, so the loop survives a change to the catalogue while Play runs.
    for (const SoundInfo& info : std::vector<SoundInfo>(soundInfos))
        if (info.playAndLoopOnStart) Play(info.id, true, 0.0f);
}

void SoundManager::Update() {
    // One-shots that have ended (a delayed one counts as playing while it waits). Loops stay
    // until stopped.
    for (size_t i = 0; i < playing_.size();) {
        Engine::AudioSource* source = playing_[i].audioSource.Get();
        if (source && source->isPlaying()) {
            ++i;
            continue;
        }
        if (source) Engine::Destroy(source->gameObject());
        // The next entry moves into slot i, so i is not advanced after an erase.
        playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

const SoundInfo* SoundManager::GetSoundInfo(const std::string& id) const {
    for (const SoundInfo& info : soundInfos)
        if (info.id == id) return &info;
    return nullptr;
}

bool SoundManager::IsOn(SoundType type) const {
    return type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
}

void SoundManager::Play(const std::string& id) {
    Play(id, false, 0.0f);
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    const SoundInfo* found = GetSoundInfo(id);
    if (!found) {
        Engine::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    // A muted request is dropped, not held back: switching the type on later restarts just the
    // entries marked playAndLoopOnStart.
    if (!IsOn(found->type)) return;
    // A copy: the catalogue may change while the sound plays.
    SoundInfo info = *found;

    Engine::GameObject& object = Engine::GameObject::Create("sound_" + id, &gameObject());
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.clip = info.audioClip;
    source.loop = loop;
    source.SetTime(0.0f);
    source.volume = info.clipVolume;
    if (playDelay > 0.0f)
        source.PlayDelayed(playDelay);
    else
        source.Play();

    PlayingSound playing{std::move(info), Engine::WeakRef<Engine::AudioSource>(source)};
    (loop ? looping_ : playing_).push_back(std::move(playing));
}

template <class Match>
void SoundManager::StopWhere(Match match) {
    for (std::vector<PlayingSound>* list : {&playing_, &looping_}) {
        for (size_t i = 0; i < list->size();) {
            if (!match((*list)[i].soundInfo)) {
                ++i;
                continue;
            }
            DestroySource((*list)[i]);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void SoundManager::Stop(const std::string& id) {
    StopWhere([&id](const SoundInfo& info) { return info.id == id; });
}

void SoundManager::Stop(SoundType type) {
    StopWhere([type](const SoundInfo& info) { return info.type == type; });
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    bool& current = type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
    if (current == isOn) return;
    // The flag must change before PlayAtStart, because Play checks it and would drop the requests
    // while it is still off.
    current = isOn;
    if (isOn)
        PlayAtStart(type);
    else
        Stop(type);
}

void SoundManager::PlayAtStart(SoundType type) {
    for (const SoundInfo& info : std::vector<SoundInfo>(soundInfos))
        if (info.playAndLoopOnStart && info.type == type) Play(info.id, true, 0.0f);
}

JsonObject SoundManager::Save() {
    JsonObject section;
    // These keys must match the ones Awake reads, or the switches would not come back.
    section.Add("is_music_on", isMusicOn_);
    section.Add("is_sound_effects_on", isSoundEffectsOn_);
    return section;
}

}  // namespace Hollowpine

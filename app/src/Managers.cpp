/*
 * Creates the game's managers, one component to an object, under a root that it returns to the
 * caller. On the way it makes a clip for each id in the sound list and hands the sound manager the
 * finished entries.
 */
#include "Managers.h"

#include "Sounds.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/DisplaySettings.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "localization/LozalizationService.h"
#include "progression/GameEventManager.h"
#include "services/network/InternetConnectionManager.h"
#include "services/notifications/PushNotifications.h"

namespace Linkwell {

using Engine::GameObject;

GameObject& BuildManagers(const std::string& language) {
    GameObject& managers = GameObject::Create("Managers");
    GameObject::Create("GameEventManager", &managers)
        .AddComponent<Hollowpine::Linkwell::GameEventManager>();
    GameObject::Create("SaveManager", &managers).AddComponent<Hollowpine::SaveManager>();
    auto& sound =
        GameObject::Create("SoundManager", &managers).AddComponent<Hollowpine::SoundManager>();
    for (const std::string& id : Sounds::Ids()) {
        Hollowpine::SoundInfo info;
        info.id = id;
        info.audioClip = Sounds::Synthesize(id);
        // The music loop is the one entry that plays and loops from the start, at 0.6 of full
        // volume; the other ids are effects at volume 1.
        bool music = id == Sounds::MusicLoop;
        info.type = music ? Hollowpine::SoundType::Music : Hollowpine::SoundType::SoundEffect;
        info.playAndLoopOnStart = music;
        info.clipVolume = music ? 0.6f : 1.0f;
        // The entries arrive after AddComponent has returned, so whatever the sound manager does
        // while it is being added cannot count on them.
        sound.soundInfos.push_back(std::move(info));
    }
    GameObject::Create("DisplaySettings", &managers).AddComponent<Hollowpine::DisplaySettings>();
    GameObject::Create("Localization", &managers)
        .AddComponent<Hollowpine::LozalizationService>(language);
    GameObject::Create("InternetConnectionManager", &managers)
        .AddComponent<Hollowpine::Linkwell::InternetConnectionManager>();
    GameObject::Create("PushNotifications", &managers)
        .AddComponent<Hollowpine::Linkwell::PushNotifications>();
    // This object is created without a parent, so it is not found under the returned root and does
    // not go away with it.
    GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    return managers;
}

}  // namespace Linkwell

#include "AnalyticsWiring.h"

#include <string>

#include "NativeDialogs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsDebug.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/providers/GameProviders.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using ::Linkwell::Analytics::AnalyticsEvents;
using Platform::Analytics::AnalyticsSdks;

// The board of --board has no catalogue: its level is the first of a pack called "board", as
// the board screen sets it up.
constexpr const char* kBoardPack = "board";
constexpr int kBoardLevelId = 1;
constexpr const char* kStartedLevels = "StartedLevels";

/// Writes the event files out when the game goes to the background and closes them when the
/// game ends (the device session ends then).
class AnalyticsServicesHost : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override {
        if (paused)
            if (AnalyticsSdks* sdks = AnalyticsSdks::Current()) sdks->Flush();
    }
    void OnDestroy() override { AnalyticsSdks::Shutdown(); }
};

/// The game manager's two notifications, raised from the engine's callbacks.
class ApplicationStatusRelay : public Engine::Component {
public:
    Engine::Event<bool> applicationPauseStatusChanged;
    Engine::Event<bool> applicationFocusChanged;

    void OnApplicationPause(bool paused) override { applicationPauseStatusChanged.Invoke(paused); }
    void OnApplicationFocus(bool focused) override { applicationFocusChanged.Invoke(focused); }
};

/// The board screen's level as the game manager reports a level.
class BoardAnalytics : public Engine::Component {
public:
    void Start() override {
        int counter = Engine::Preferences::GetInt(kStartedLevels) + 1;
        Engine::Preferences::SetInt(kStartedLevels, counter);
        AnalyticsEvents::LevelStarted(kBoardPack, counter, kBoardLevelId);
        AnalyticsEvents::LevelXStarted(counter);

        using Bus = Hollowpine::Linkwell::GameEventManager;
        if (Bus::Exists()) {
            completed_ = [](const std::string&, const Hollowpine::Linkwell::EventData&) {
                AnalyticsEvents::LevelAchieved(kBoardPack, kBoardLevelId);
                AnalyticsEvents::LevelXCompleted(Engine::Preferences::GetInt(kStartedLevels));
            };
            Bus::Instance()->RegisterEventHandler(Bus::EventId_ActiveLevelCompleted, completed_);
        }
        if (GameObject* hint = gameObject().Find("Hint"))
            if (auto* button = hint->GetComponent<Engine::Button>())
                button->onClick.AddListener(
                    [] { AnalyticsEvents::HintUsed(kBoardPack, kBoardLevelId); });
    }

    void OnDestroy() override {
        using Bus = Hollowpine::Linkwell::GameEventManager;
        if (completed_ && Bus::Exists())
            Bus::Instance()->UnRegisterEventHandler(Bus::EventId_ActiveLevelCompleted, completed_);
    }

private:
    Hollowpine::Linkwell::EventHandler completed_;
};

void StartAnalyticsServices() {
    auto settings = ::Linkwell::Analytics::AnalyticsSettings::Load();
    Platform::Analytics::AnalyticsSdkOptions options;
    options.folder = Engine::Application::persistentDataPath() + "/analytics";
    options.files.maxFileBytes = settings.eventFileMaxBytes;
    options.files.queueCapacity = settings.eventQueueCapacity;
    options.socialAppId = settings.socialAppId;
    AnalyticsSdks& sdks = AnalyticsSdks::Start(options);
    sdks.Device().Activate(settings.deviceApiKey, {settings.sessionTimeoutSeconds});

    // The game manager's start-up registers these, in this order, once it exists.
    if (Tarnwick::Analytics::Providers().empty())
        Kestrel::Analytics::RegisterGameProviders(settings.attributionKey);
}

}  // namespace

GameObject& BuildServices(bool analyticsDebug) {
    StartAnalyticsServices();
    GameObject& services = GameObject::Create("Services");
    // The game manager's notifications, or the relay's where there is no game manager. Either
    // comes before the host: going to the background, the events they cause are written before
    // the host flushes the files.
    using Hollowpine::Linkwell::GameManager;
    if (GameManager::Exists()) {
        ::Linkwell::Analytics::AnalyticsHandler::Init(GameManager::ApplicationPauseStatusChanged(),
                                                      GameManager::ApplicationFocusChanged());
    } else {
        auto& relay = services.AddComponent<ApplicationStatusRelay>();
        ::Linkwell::Analytics::AnalyticsHandler::Init(relay.applicationPauseStatusChanged,
                                                      relay.applicationFocusChanged);
    }
    services.AddComponent<AnalyticsServicesHost>();
    GameObject::Create("AnalyticsManager", &services)
        .AddComponent<Hollowpine::Linkwell::AnalyticsManager>();
    RegisterNativeDialogs();
    if (analyticsDebug) {
        Tarnwick::AnalyticsDebug::SetEnabled(true);
        services.AddComponent<Tarnwick::AnalyticsDebugHost>();
    }
    return services;
}

void WireBoardAnalytics(GameObject& boardScreen) {
    boardScreen.AddComponent<BoardAnalytics>();
}

}  // namespace Linkwell

#include "FrameworkServices.h"

#include <memory>
#include <optional>
#include <utility>

#include "NativeDialogs.h"
#include "engine/Routine.h"
#include "framework/FrameworkHooks.h"
#include "framework/RoutineStarter.h"
#include "platform/http/HttpClient.h"
#include "services/ads/ADSController.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/network/NetworkSettings.h"
#include "services/version/Version.h"

namespace Linkwell {
namespace {

using Hollowpine::Linkwell::ADSController;
using ::Linkwell::Analytics::AnalyticsEvents;

/// The download's answer, handed to the framework in the first frame after it ended.
Engine::Routine Deliver(std::shared_ptr<Platform::HttpOperation> operation,
                        Hollowpine::FrameworkHooks::FetchDone finished) {
    // A named wait: the awaited object must live in the routine's frame while it waits.
    Engine::WaitUntil done{[operation] { return operation->IsDone(); }};
    co_await done;
    const Platform::HttpResponse& answer = operation->Response();
    Hollowpine::WebResponse response;
    response.completed = answer.statusCode > 0;
    response.status = static_cast<int>(answer.statusCode);
    response.body.assign(answer.body.begin(), answer.body.end());
    // An error status speaks for itself (the loader names it); other failures say what happened.
    if (!answer.Succeeded() && answer.error != Platform::HttpError::HttpStatus)
        response.error = answer.errorMessage.empty()
                             ? std::string(Platform::HttpErrorName(answer.error))
                             : answer.errorMessage;
    finished(std::move(response));
}

/// The advertising controller when the scene has one (no warning when it has none).
ADSController* Ads() {
    return ADSController::Exists() ? ADSController::Instance() : nullptr;
}

class GameFrameworkHooks : public Hollowpine::FrameworkHooks {
public:
    void ShowBanner() override {
        if (ADSController* ads = Ads()) ads->ShowBanner();
    }
    void HideBanner() override {
        if (ADSController* ads = Ads()) ads->HideBanner();
    }
    void LevelClosedIncomplete() override { AnalyticsEvents::LevelClosedIncomplete(); }
    void MoreGamesOpened() override { AnalyticsEvents::MoreGamesOpened(); }
    void SettingsOpened() override { AnalyticsEvents::SettingsOpened(); }
    void SettingsApplied(bool music, bool sounds) override {
        AnalyticsEvents::SettingsApplied(music, sounds);
    }
    std::string BuildNumber() override { return Orrery::Version::BuildNumber; }
    bool BackKeyTakenElsewhere() override { return DesktopNativeUI::IsDialogOpen(); }
    // Not answered yet reads as no: nobody is assumed to consent.
    std::optional<bool> AdConsent() override {
        ADSController* ads = Ads();
        if (!ads) return std::nullopt;
        return ads->ConsentAnswer().value_or(false);
    }
    void SetAdConsent(bool consent) override {
        if (ADSController* ads = Ads()) ads->AnswerConsent(consent);
    }
    void Fetch(const std::string& url, FetchDone done) override {
        Hollowpine::RoutineStarter::Start(
            Deliver(Hollowpine::Linkwell::GameHttpClient()->Get(url), std::move(done)));
    }
};

}  // namespace

void InstallFrameworkServices() {
    static GameFrameworkHooks hooks;
    Hollowpine::FrameworkHooks::Install(&hooks);
}

}  // namespace Linkwell

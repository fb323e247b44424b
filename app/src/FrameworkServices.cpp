#include "FrameworkServices.h"

#include <optional>

#include "NativeDialogs.h"
#include "framework/FrameworkHooks.h"
#include "services/ads/ADSController.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/version/Version.h"

namespace Linkwell {
namespace {

using Hollowpine::Linkwell::ADSController;
using ::Linkwell::Analytics::AnalyticsEvents;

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
};

}  // namespace

void InstallFrameworkServices() {
    static GameFrameworkHooks hooks;
    Hollowpine::FrameworkHooks::Install(&hooks);
}

}  // namespace Linkwell

#include "FrameworkServices.h"

#include <optional>

#include "NativeDialogs.h"
#include "framework/FrameworkHooks.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/version/Version.h"

namespace Linkwell {
namespace {

using ::Linkwell::Analytics::AnalyticsEvents;

class GameFrameworkHooks : public Hollowpine::FrameworkHooks {
public:
    void LevelClosedIncomplete() override { AnalyticsEvents::LevelClosedIncomplete(); }
    void MoreGamesOpened() override { AnalyticsEvents::MoreGamesOpened(); }
    void SettingsOpened() override { AnalyticsEvents::SettingsOpened(); }
    void SettingsApplied(bool music, bool sounds) override {
        AnalyticsEvents::SettingsApplied(music, sounds);
    }
    std::string BuildNumber() override { return Orrery::Version::BuildNumber; }
    bool BackKeyTakenElsewhere() override { return DesktopNativeUI::IsDialogOpen(); }
    // Until the advertising controller keeps the answer in the save file and hands it to the ad
    // SDK, the player's answer lasts for the run; nobody is assumed to consent.
    std::optional<bool> AdConsent() override { return consent_; }
    void SetAdConsent(bool consent) override { consent_ = consent; }

private:
    bool consent_ = false;
};

}  // namespace

void InstallFrameworkServices() {
    static GameFrameworkHooks hooks;
    Hollowpine::FrameworkHooks::Install(&hooks);
}

}  // namespace Linkwell

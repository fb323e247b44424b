/*
 * Stands in for the application services behind the framework hooks. Calls that only report
 * something are counted or stored in public fields, and calls that ask something are answered from
 * fields a test can set beforehand.
 */
#pragma once
// Framework hooks that count what the screens and popups asked of the services above them.

#include <optional>
#include <string>
#include <vector>

#include "framework/FrameworkHooks.h"

namespace LinkwellTest {

class HooksRecorder : public Hollowpine::FrameworkHooks {
public:
    // Installed for exactly its own lifetime, so the framework keeps no pointer to a dead
    // recorder. Lifetimes must not overlap: the end of one recorder clears the hooks, whichever
    // was installed last.
    HooksRecorder() { Install(this); }
    ~HooksRecorder() override { Install(nullptr); }

    void ShowBanner() override { ++bannerShown; }
    void HideBanner() override { ++bannerHidden; }
    void LevelClosedIncomplete() override { ++levelClosedIncomplete; }
    void MoreGamesOpened() override { ++moreGamesOpened; }
    void SettingsOpened() override { ++settingsOpened; }
    void SettingsApplied(bool music, bool sounds) override {
        settingsApplied.push_back({music, sounds});
    }
    std::string BuildNumber() override { return buildNumber; }
    std::optional<bool> AdConsent() override { return consent; }
    void SetAdConsent(bool value) override { consent = value; }
    bool BackKeyTakenElsewhere() override { return backKeyTaken; }

    int bannerShown = 0;
    int bannerHidden = 0;
    int levelClosedIncomplete = 0;
    int moreGamesOpened = 0;
    int settingsOpened = 0;
    struct Applied {
        bool music;
        bool sounds;
    };
    std::vector<Applied> settingsApplied;
    std::string buildNumber = "22";
    // Empty until a test or SetAdConsent fills it, which is distinct from a stored false.
    std::optional<bool> consent;
    bool backKeyTaken = false;
};

}  // namespace LinkwellTest

#pragma once
// What the framework's screens and popups ask of the services above them: the advertising
// controller (the banner around the game screen), the game's analytics events, the build number,
// the player's consent to personalised ads, native dialogs that take the back key, and web
// downloads. Those services live higher up and
// the framework must not include them, so the game installs one FrameworkHooks that forwards to
// them. Every call has a harmless default, so screens and popups work with no hooks installed
// (tests, tools, the gallery before the services exist).
//
//   class GameHooks : public Hollowpine::FrameworkHooks {
//       void ShowBanner() override { ADSController::Instance()->ShowBanner(); }
//       ...
//   };
//   static GameHooks hooks;
//   Hollowpine::FrameworkHooks::Install(&hooks);

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine {

/// What a web download ended with.
struct WebResponse {
    /// The exchange completed: a status line arrived.
    bool completed = false;
    /// The HTTP status code when completed (200, 404, ...).
    int status = 0;
    std::vector<std::uint8_t> body;
    /// Why it failed: a network error, or the status's text.
    std::string error;

    bool succeeded() const { return completed && status >= 200 && status < 300; }
};

class FrameworkHooks {
public:
    virtual ~FrameworkHooks() = default;

    /// The hooks in use: the installed ones, or the defaults.
    static FrameworkHooks& Current();
    /// Installs hooks (the caller keeps them alive until it installs others or nullptr).
    static void Install(FrameworkHooks* hooks);

    // ---- the advertising controller ----
    virtual void ShowBanner() {}
    virtual void HideBanner() {}

    // ---- the game's analytics events ----
    /// "level_closed_incomplete": the player went back from the game screen.
    virtual void LevelClosedIncomplete() {}
    /// "more_games_opened": the cross-promotion panel was shown.
    virtual void MoreGamesOpened() {}
    /// "settings_opened".
    virtual void SettingsOpened() {}
    /// "settings_applied" with the music and sound switches as the popup shows them.
    virtual void SettingsApplied(bool /*music*/, bool /*sounds*/) {}

    // ---- build information ----
    /// The build number shown beside the version in the settings popup; empty for none.
    virtual std::string BuildNumber() { return {}; }

    // ---- consent to personalised ads ----
    /// The player's current answer, or none when the game has no ads to consent to (the
    /// settings popup then hides its switch).
    virtual std::optional<bool> AdConsent() { return std::nullopt; }
    virtual void SetAdConsent(bool /*consent*/) {}

    // ---- the device back key ----
    /// Something above the framework's screens and popups (a native dialog) is open and takes
    /// the back key: the screen manager leaves the key alone while it is, and in the frame after.
    virtual bool BackKeyTakenElsewhere() { return false; }

    // ---- the web ----
    using FetchDone = std::function<void(WebResponse)>;
    /// Downloads `url`; `done` runs on the main thread once (later, or before Fetch returns when
    /// the download cannot even start), unless the game ends first. The default has no network
    /// and fails so.
    virtual void Fetch(const std::string& url, FetchDone done);
};

}  // namespace Hollowpine

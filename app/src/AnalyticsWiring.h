#pragma once
// The services in the scene: the four analytics services started on the data folder with the
// settings file's keys, the four providers registered with the dispatcher, the analytics manager,
// the focus handler fed by the engine's pause and focus callbacks, the desktop's native dialogs,
// and, with --analytics-debug, the on-screen list of the events sent.
//
// The handler listens to the game manager's pause and focus notifications. Where there is no game
// manager (the board of `--board FILE`), this file stands in for the parts of its start-up that
// concern analytics: it registers the providers (once: not when something registered them
// before) and raises the two notifications the handler listens to, and it reports the board's
// level start, hints and completion as the game manager does.

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// Needs the managers of BuildManagers (the save manager above all). Returns the "Services"
/// object.
Engine::GameObject& BuildServices(bool analyticsDebug);

/// Reports the board screen's level: "level_started" (with the started-levels counter raised)
/// on its first frame, "hint_used" for each press of its Hint button, "level_achieved" when it is
/// solved, each followed by the milestone event where there is one.
void WireBoardAnalytics(Engine::GameObject& boardScreen);

}  // namespace Linkwell

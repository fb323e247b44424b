#pragma once
// The game itself in the scene: the catalogue (assets/catalogue.json) and the game settings
// (assets/game.json), the game screen "game" and the popups "level_complete" and
// "not_enough_hints" under the scene's screen and popup managers, and the game manager that plays
// the levels on that screen. With a level chosen (--level PACK:N), the game starts it through the
// game manager once the screens are up.

#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/GameObject.h"
#include "progression/BundleInfo.h"

namespace Linkwell {

/// Needs the managers of BuildManagers and a screen and a popup manager with their canvas (the
/// gallery's navigation); builds before the analytics services so that the game manager's pause
/// and focus notifications reach the analytics before the event files are flushed. False, with
/// `error` naming the problem, when the chosen level is not in the catalogue (nothing is built
/// then).
bool BuildGame(const std::optional<LevelChoice>& level, std::string& error);

/// The same on a given screens' canvas (under its screen manager) and popups' layer (of its popup
/// manager), with a catalogue; a chosen level must be in it.
void BuildGameOn(Engine::GameObject& canvas, Engine::GameObject& layer,
                 std::vector<Hollowpine::Linkwell::BundleInfo> bundles,
                 const std::optional<LevelChoice>& level);

/// The game on its own (tests, benchmarks): a screens' canvas with a screen manager, a popup
/// manager and an empty home screen "main", and the game on it with the shipped catalogue. Needs
/// the managers of BuildManagers; a chosen level must be in the catalogue.
void BuildStandaloneGame(const std::optional<LevelChoice>& level);

}  // namespace Linkwell

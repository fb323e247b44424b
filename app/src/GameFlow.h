#pragma once
// The game itself in the scene: the game settings (assets/game.json), the game screen "game" and
// the popups "level_complete", "not_enough_hints" (the hint store) and "solution" (the solution
// replayed on the board) under the scene's screen and popup managers, and the game manager that
// plays the catalogue's levels on that screen. With a level chosen (--level PACK:N), the game
// starts it through the game manager once the screens are up.

#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/GameObject.h"
#include "progression/BundleInfo.h"
#include "progression/GameManager.h"

namespace Linkwell {

/// True when the chosen level is in the catalogue; otherwise false, with `error` naming the
/// problem (and the packs there are).
bool CheckLevelChoice(const std::vector<Hollowpine::Linkwell::BundleInfo>& bundles,
                      const LevelChoice& level, std::string& error);

/// The game on a screens' canvas (under the scene's screen manager) and a popups' layer (of its
/// popup manager), with a catalogue (its packs get the pack rows of the bundle screen); a chosen
/// level must be in it; the game screen goes under the game's top bar when asked (see
/// GameScreen.h). Needs the managers of BuildManagers; builds before the analytics services so
/// that the game manager's pause and focus notifications reach the analytics before the event
/// files are flushed.
Hollowpine::Linkwell::GameManager& BuildGameOn(
    Engine::GameObject& canvas, Engine::GameObject& layer,
    std::vector<Hollowpine::Linkwell::BundleInfo> bundles, const std::optional<LevelChoice>& level,
    bool underTopBar = false);

/// The game on its own (tests, benchmarks): a screens' canvas with a screen manager, a popup
/// manager and an empty home screen "main", and the game on it with the shipped catalogue. Needs
/// the managers of BuildManagers; a chosen level must be in the catalogue.
void BuildStandaloneGame(const std::optional<LevelChoice>& level);

}  // namespace Linkwell

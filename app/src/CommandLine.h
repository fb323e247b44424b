#pragma once
// The game's command-line options.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Linkwell {

/// A level of the catalogue, as --level PACK:N names it.
struct LevelChoice {
    std::string packId;
    /// Counted from 1.
    int number = 1;
};

struct CommandLine {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    float dpi = 0.0f;  // 0: the platform's
    /// Headless: display pixels kept clear at the left, top, right and bottom (a notch).
    std::optional<std::array<int, 4>> safeArea;
    long long frames = -1;
    std::optional<std::string> screenshot;
    std::optional<std::string> script;
    std::optional<std::string> lang;
    std::optional<std::string> board;
    /// The gallery of the game's artwork, texts and sounds instead of the game.
    bool gallery = false;
    /// The level the game starts with, through the game manager.
    std::optional<LevelChoice> level;
    /// The day whose daily puzzle the game starts with ("YYYY-MM-DD", checked).
    std::optional<std::string> daily;
    /// Development switches: the on-screen list of analytics events, one native dialog, and the
    /// window's frame pacing in the log.
    bool analyticsDebug = false;
    std::optional<std::string> dialog;
    bool frameLog = false;
    bool help = false;
};

/// Parses argv; on a bad option returns nothing and sets `error` to a message naming it.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);
std::string Usage();
/// The display's safe area in screen pixels (origin bottom-left): the whole display, less the
/// --safe-area insets.
Engine::Rect SafeAreaOf(const CommandLine& cl);

}  // namespace Linkwell

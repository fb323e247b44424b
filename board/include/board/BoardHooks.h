#pragma once
// What the board model asks of the layer around it: the views, the sound, the game's event bus and
// the translated texts. Every call has a harmless default, so the model runs with no hooks at all
// (tests, tools, benchmarks) and the game screen's component overrides what it shows.

#include <string>

#include "engine/Math.h"

namespace Hollowpine::Linkwell {

class BoardModel;

class BoardHooks {
public:
    virtual ~BoardHooks() = default;

    /// The translated text for a key ("GameInfo.Moves", "GameInfo.Lines", "GameInfo.Fill"), in
    /// its plain form (no change of letter case). Asked every time a counter is shown.
    virtual std::string Localize(const std::string& key) { return key; }

    /// SetupLevel built a new grid: the views are handed back and taken anew, one per cell, and
    /// set up from each cell's picture (outline, grid lines, background, block).
    virtual void OnGridBuilt(const BoardModel&) {}
    /// A drawing pass ended: every cell's picture may have changed.
    virtual void OnLinesDrawn(const BoardModel&) {}

    virtual void ShowMovesText(const std::string&) {}
    virtual void ShowLinesText(const std::string&) {}
    virtual void ShowFillText(const std::string&) {}
    virtual void SetUndoInteractable(bool) {}

    /// A gesture began on a line: the cursor takes this colour and shows at the pointer.
    virtual void ShowCursor(Engine::Color) {}
    virtual void HideCursor() {}

    /// The sound "tile-placed".
    virtual void PlaySound(const std::string&) {}
    /// The level is solved: the event "ActiveLevelCompleted" with the move count.
    virtual void SendLevelCompleted(int) {}
};

}  // namespace Hollowpine::Linkwell

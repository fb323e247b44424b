#pragma once
// The picture a player shares of a solved daily board: the game's name and the day over the
// board, the moves under it. Every cell is filled with the colour of the line that covers it and
// end points carry a ring, with no numbers, arrows or order of drawing, so the picture shows that
// the day was solved without walking anyone through it. Drawn here, pixel by pixel, so that it
// looks the same on every platform and needs no renderer.

#include <string>
#include <vector>

#include "board/LevelData.h"
#include "engine/Math.h"
#include "framework/PngWriter.h"

namespace Hollowpine::Linkwell {

struct SharePictureLook {
    Engine::Color background = Engine::Color::FromRgb(0x12161F);
    Engine::Color board = Engine::Color::FromRgb(0x1B2230);
    Engine::Color block = Engine::Color::FromRgb(0x3A445A);
    Engine::Color text = Engine::Color::FromRgb(0xEEF1F6);
    Engine::Color accent = Engine::Color::FromRgb(0x4F8CFF);
    /// Line i takes entry i modulo the count, as on the board.
    std::vector<Engine::Color> lineColors{Engine::Color::FromRgb(0x808080)};
};

class DailySharePicture {
public:
    DailySharePicture() = delete;

    /// The picture of a board whose lines lie on `paths` (one per line, end point to end point).
    static RgbPicture Draw(LevelData& level, const PositionLists& paths, const std::string& day,
                           int moves, const SharePictureLook& look);
};

}  // namespace Hollowpine::Linkwell

#pragma once
// A level's in-progress snapshot: what the board restores when the level is started again and
// what the game writes into its save file for unfinished levels.
//
// Saved form (Save()), members in this order:
//     "placed_line_segments": one flat list per line, in line-index order, of the row, column
//                             pairs of the line's cells from EndCell1 to EndCell2, both ends
//                             included, as at the last commit
//     "num_moves":            the move count
//     "hints":                the indices of the lines revealed by hints, in order

#include <cstdint>
#include <optional>
#include <vector>

#include "board/LevelData.h"
#include "framework/JsonValue.h"
#include "platform/JsonNode.h"

namespace Hollowpine::Linkwell {

class LevelSaveData {
public:
    LevelSaveData() = default;

    /// None until the level is first set up.
    std::optional<PositionLists> placedLineSegments;
    /// Lines revealed by hints, in the order revealed; entries may repeat.
    std::vector<std::int32_t> hintLineIndices;
    std::int32_t numMoves = 0;

    JsonObject Save() const;
    /// Reads a saved object back: each list of "placed_line_segments" two numbers at a time as
    /// (row, column), a lone trailing number dropped; an empty or missing list of lines reads as
    /// none, so the board fills it at the next set-up. Whether the positions fit the level is
    /// the board's check at set-up.
    static LevelSaveData Load(const Platform::JsonNode& node);
};

}  // namespace Hollowpine::Linkwell

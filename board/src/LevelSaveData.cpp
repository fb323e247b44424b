/*
 * Converts a level's progress to a JSON object and back. Save flattens each line's cells into one
 * list of alternating rows and columns, and Load pairs them up again, so the two must agree on the
 * key names and on that order.
 */
#include "board/LevelSaveData.h"

#include <utility>

namespace Hollowpine::Linkwell {

JsonObject LevelSaveData::Save() const {
    JsonArray lines;
    // An unset list and an empty one are both written as an empty array, and Load leaves
    // placedLineSegments unset for either.
    if (placedLineSegments) {
        lines.reserve(placedLineSegments->size());
        for (const PositionList& line : *placedLineSegments) {
            JsonArray flat;
            flat.reserve(line.size() * 2);
            for (const CellPos& pos : line) {
                flat.emplace_back(pos.row);
                flat.emplace_back(pos.col);
            }
            lines.emplace_back(std::move(flat));
        }
    }
    JsonArray hints;
    hints.reserve(hintLineIndices.size());
    for (std::int32_t index : hintLineIndices)
        hints.emplace_back(index);

    JsonObject saved;
    saved.Add("placed_line_segments", std::move(lines));
    saved.Add("num_moves", numMoves);
    saved.Add("hints", std::move(hints));
    return saved;
}

LevelSaveData LevelSaveData::Load(const Platform::JsonNode& node) {
    LevelSaveData data;
    const Platform::JsonNode lines = node["placed_line_segments"];
    if (lines.Count() > 0) {
        PositionLists positions;
        positions.reserve(static_cast<std::size_t>(lines.Count()));
        for (const Platform::JsonNode& flat : lines) {
            PositionList line;
            const int count = flat.Count();
            // A last number without a partner is dropped: 1, 2, 3 gives the single cell (1, 2).
            for (int i = 0; i + 1 < count; i += 2)
                line.emplace_back(flat[i].AsInt(), flat[i + 1].AsInt());
            positions.push_back(std::move(line));
        }
        data.placedLineSegments = std::move(positions);
    }
    for (const Platform::JsonNode& hint : node["hints"])
        data.hintLineIndices.push_back(hint.AsInt());
    data.numMoves = node["num_moves"].AsInt();
    return data;
}

}  // namespace Hollowpine::Linkwell

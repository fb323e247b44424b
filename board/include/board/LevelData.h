#pragma once
// One level, read lazily from its level file.
//
// A level file is a text: the first line (up to, not including, the first line feed; nothing
// trimmed, so a carriage return stays in) is the level's id, and everything after that line feed
// is one JSON object:
//
//     {"rows": 2, "cols": 3, "cells": [[0,0,0],[2,1,0]], "line_coords": [[0,0,0,1,0,2,1,2]]}
//
// "cells" holds the rows from the top, each the cell codes from the left (0 open, 1 block,
// 2 blank). "line_coords" holds one flat list per line, in line-index order: row, column pairs of
// the line's full solution, from one end point through the path cells to the other end point.
//
// Nothing is read at construction. The id and the body are parsed independently, each at most
// once, and the file's text is read at most once.
//
// A body the board cannot play safely is rejected as a whole with one error line that names the
// file: JSON that does not parse or is not an object, a negative size or one above the board cap
// that the level tools share (solver/LevelRules.h), rows of cells that do not match "rows" and
// "cols", a cell code other than 0, 1 or 2, a line with an odd number of coordinates or fewer
// than two cells, a position outside the grid, an end point or path cell on a block or blank, a
// solution whose consecutive cells are not side by side, a cell used twice. A rejected level reads
// as an empty board (0 rows, 0 columns, no cells, no lines) and ParseError() says why. A file
// without any line feed is simply empty, as is a file that cannot be read.
//
// An id line longer than the shared id cap is refused the same way: the id reads as absent, with
// one error line. It is not cut, since two cut ids could name the same saved game.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/CellPos.h"
#include "engine/Resources.h"
#include "solver/LevelRules.h"

namespace Hollowpine::Linkwell {

using PositionList = std::vector<CellPos>;
using PositionLists = std::vector<PositionList>;

/// Cell codes of a level's grid, as the level tools define them.
enum CellCode : std::int32_t {
    kCellOpen = Levels::kOpen,
    kCellBlock = Levels::kBlock,
    kCellBlank = Levels::kHole
};

/// Where a level's text comes from: a name for messages and a reader that is called at most once.
class LevelFile {
public:
    using Reader = std::function<std::optional<std::string>()>;

    LevelFile(std::string name, Reader reader);

    /// A text already in memory.
    static LevelFile FromText(std::string name, std::string text);
    static LevelFile FromAsset(const Engine::TextAsset& asset);
    /// A text resource under the assets folder, loaded on first need.
    static LevelFile FromResource(std::string path);
    /// A file on disk, read on first need; a file that cannot be read logs one error line.
    static LevelFile FromPath(const std::filesystem::path& path);

    const std::string& Name() const { return name_; }
    std::optional<std::string> Read() const { return reader_ ? reader_() : std::nullopt; }

private:
    std::string name_;
    Reader reader_;
};

class LevelData {
public:
    LevelData(std::optional<LevelFile> levelFile, std::string packId, std::int32_t levelIndex);

    /// The whole text of the file; read from the file on first need, then the file is let go.
    const std::string& LevelFileText();
    /// The first line of the file, or none when the file has no line feed or starts with one.
    const std::optional<std::string>& Id();

    std::int32_t GridRows();
    std::int32_t GridCols();
    /// Cell codes indexed [row][column].
    const std::vector<std::vector<std::int32_t>>& GridCells();
    /// Per line, its full solution from one end point to the other.
    const PositionLists& LinePositions();
    /// Why the body was rejected, or none (also none while unparsed and for an empty file).
    const std::optional<std::string>& ParseError();
    /// The cell code at a position, or kCellBlank outside the grid.
    std::int32_t CellCodeAt(CellPos pos);

    const std::string& PackId() const { return packId_; }
    std::int32_t LevelIndex() const { return levelIndex_; }
    /// The file's name as handed in (kept after the file itself is let go), for messages.
    const std::string& FileName() const { return fileName_; }

    bool IsIdParsed() const { return isIdParsed_; }
    bool IsFileParsed() const { return isFileParsed_; }

    // The one-step undo snapshot of the level (see the board). Kept here so that it lasts as long
    // as the level object, for the rest of the run; never saved to the file.
    /// The placed positions before the last committed change or hint; none: nothing to undo.
    std::optional<PositionLists> undoPlacedLineSegments;
    std::int32_t undoNumMoves = 0;
    std::int32_t undoLastChangedLineIndex = -1;

private:
    void ParseBody();

    std::optional<LevelFile> levelFile_;
    std::string fileName_;
    std::string levelFileText_;
    bool isIdParsed_ = false;
    bool isFileParsed_ = false;
    std::optional<std::string> id_;
    std::int32_t gridRows_ = 0;
    std::int32_t gridCols_ = 0;
    std::vector<std::vector<std::int32_t>> gridCells_;
    PositionLists linePositions_;
    std::optional<std::string> parseError_;
    std::string packId_;
    std::int32_t levelIndex_ = 0;
};

}  // namespace Hollowpine::Linkwell

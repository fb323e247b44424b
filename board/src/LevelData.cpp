/*
 * Loads a level on demand from text whose first line is the id and whose remainder is a JSON body.
 * A LevelFile wraps a reader function, and LevelData runs it on first need and caches the text.
 * The id and the body are parsed separately, each once, so asking for the id does not parse the
 * JSON. The grid and line getters all go through ParseBody, which copies a body into the members
 * only after every check has passed and otherwise records a ParseError.
 */
#include "board/LevelData.h"

#include <cstdlib>
#include <unordered_set>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/JsonNode.h"

namespace Hollowpine::Linkwell {

// Only stores the reader, so making a LevelFile reads nothing yet.
LevelFile::LevelFile(std::string name, Reader reader)
    : name_(std::move(name)), reader_(std::move(reader)) {}

// The text moves into the reader, and each read returns a copy of it.
LevelFile LevelFile::FromText(std::string name, std::string text) {
    return LevelFile(std::move(name),
                     [text = std::move(text)]() -> std::optional<std::string> { return text; });
}

LevelFile LevelFile::FromAsset(const Engine::TextAsset& asset) {
    // The name ends up in log messages, so the path is preferred and the asset's name is the
    // fallback.
    return FromText(asset.path.empty() ? asset.name : asset.path, asset.text);
}

LevelFile LevelFile::FromResource(std::string path) {
    // The path is captured by value because the reader runs after this function has returned. A
    // missing resource gives no text and is not logged here.
    return LevelFile(path, [path]() -> std::optional<std::string> {
        auto asset = Engine::Resources::LoadText(path);
        if (!asset) return std::nullopt;
        return std::move(asset->text);
    });
}

LevelFile LevelFile::FromPath(const std::filesystem::path& path) {
    const std::string name = path.string();
    return LevelFile(name, [name]() -> std::optional<std::string> {
        auto text = Engine::Files::ReadAllText(name);
        // The failure is logged here, where it happens; LevelData itself treats missing text as
        // empty.
        if (!text) Engine::Log::Error("[LevelData] Level file \"" + name + "\" cannot be read");
        return text;
    });
}

LevelData::LevelData(std::optional<LevelFile> levelFile, std::string packId,
                     std::int32_t levelIndex)
    : levelFile_(std::move(levelFile)), packId_(std::move(packId)), levelIndex_(levelIndex) {
    // The name is copied now because levelFile_ is dropped after the read, while later errors
    // still need to name the file.
    if (levelFile_) fileName_ = levelFile_->Name();
}

// Reads on the first call and returns the cached text afterwards.
const std::string& LevelData::LevelFileText() {
    if (levelFileText_.empty() && levelFile_) {
        levelFileText_ = levelFile_->Read().value_or(std::string());
        // Releases the reader along with any text it holds. It also makes the first read final:
        // after a failed or empty read the text stays empty and no second attempt follows.
        levelFile_.reset();
    }
    return levelFileText_;
}

// The id is everything before the first line feed, so "abc\n{...}" gives "abc". Text without a
// line feed, or with one at the very start, has no id.
const std::optional<std::string>& LevelData::Id() {
    if (!isIdParsed_) {
        const std::string& text = LevelFileText();
        const std::size_t lineFeed = text.find('\n');
        // The position of the line feed equals the id's length in bytes, so an id of exactly
        // kMaxIdLength is still accepted.
        if (lineFeed != std::string::npos && lineFeed > Levels::kMaxIdLength) {
            Engine::Log::Error("[LevelData] Level file \"" + fileName_ + "\" has an id of " +
                               std::to_string(lineFeed) + " bytes, more than the " +
                               std::to_string(Levels::kMaxIdLength) + " allowed: no id");
        } else if (lineFeed != std::string::npos && lineFeed >= 1) {
            id_ = text.substr(0, lineFeed);
        }
        // Set whatever the outcome, so an overlong id is logged once and not on every call.
        isIdParsed_ = true;
    }
    return id_;
}

std::int32_t LevelData::GridRows() {
    ParseBody();
    return gridRows_;
}

std::int32_t LevelData::GridCols() {
    ParseBody();
    return gridCols_;
}

const std::vector<std::vector<std::int32_t>>& LevelData::GridCells() {
    ParseBody();
    return gridCells_;
}

const PositionLists& LevelData::LinePositions() {
    ParseBody();
    return linePositions_;
}

const std::optional<std::string>& LevelData::ParseError() {
    ParseBody();
    return parseError_;
}

// Positions outside the grid count as blank, so callers can ask about the neighbours of an edge
// cell without checking bounds.
std::int32_t LevelData::CellCodeAt(CellPos pos) {
    ParseBody();
    if (pos.row < 0 || pos.row >= gridRows_ || pos.col < 0 || pos.col >= gridCols_)
        return kCellBlank;
    // Indexing relies on ReadBody having checked that there are exactly rows rows of cols codes
    // each.
    return gridCells_[static_cast<std::size_t>(pos.row)][static_cast<std::size_t>(pos.col)];
}

namespace {

// Holds a body while it is being checked. On an error it may be half filled and is thrown away, so
// LevelData never exposes part of a rejected level.
struct ParsedBody {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::vector<std::vector<std::int32_t>> cells;
    PositionLists lines;
};

// True for exactly one step along a row or column: (2, 3) and (2, 4) are adjacent, while (2, 3)
// and (3, 4), or a cell and itself, are not.
bool AreAdjacent(CellPos a, CellPos b) {
    return (a.row == b.row && std::abs(a.col - b.col) == 1) ||
           (a.col == b.col && std::abs(a.row - b.row) == 1);
}

std::string LineName(std::size_t index) {
    return "line " + std::to_string(index);
}

// Reads the body as the file states it and says what makes it unplayable, if anything.
std::optional<std::string> ReadBody(std::string_view json, ParsedBody& body) {
    // Each check returns at the first problem, and later ones build on earlier ones: sizes first,
    // then cells, then lines. An empty result means the body is accepted.
    const auto root = Platform::JsonNode::Parse(json);
    if (!root) return std::string("the body is not valid JSON");
    if (!root->IsObject()) return std::string("the body is not a JSON object");

    body.rows = (*root)["rows"].AsInt();
    body.cols = (*root)["cols"].AsInt();
    const std::string size = std::to_string(body.rows) + " x " + std::to_string(body.cols);
    if (body.rows < 0 || body.cols < 0) return "the grid size " + size + " is negative";
    if (body.rows > Levels::kMaxSide || body.cols > Levels::kMaxSide)
        return "the grid size " + size + " is larger than " + std::to_string(Levels::kMaxSide) +
               " x " + std::to_string(Levels::kMaxSide);

    // The sizes are checked before any row is read, so the cap also bounds the work.
    const Platform::JsonNode cells = (*root)["cells"];
    // The cell lookup further down indexes by rows and cols, so the array must match the stated
    // size exactly.
    if (cells.Count() != body.rows)
        return "\"cells\" has " + std::to_string(cells.Count()) + " rows, \"rows\" says " +
               std::to_string(body.rows);
    for (const Platform::JsonNode& rowNode : cells) {
        const std::size_t r = body.cells.size();
        if (rowNode.Count() != body.cols)
            return "row " + std::to_string(r) + " has " + std::to_string(rowNode.Count()) +
                   " cells, \"cols\" says " + std::to_string(body.cols);
        std::vector<std::int32_t> row;
        row.reserve(static_cast<std::size_t>(body.cols));
        for (const Platform::JsonNode& code : rowNode) {
            // A whole number among the known codes; 0.5, "1" or 7 would play as something else.
            const double value = code.AsDouble();
            if (!code.IsNumber() || value != static_cast<double>(code.AsInt()) ||
                !Levels::IsCellCode(code.AsInt()))
                return "row " + std::to_string(r) + " holds the cell code " + code.ToJson() +
                       ", not 0, 1 or 2";
            row.push_back(code.AsInt());
        }
        body.cells.push_back(std::move(row));
    }

    // A line is a flat list of row and column pairs: [0,0, 0,1, 1,1] stands for the cells (0, 0),
    // (0, 1) and (1, 1).
    const Platform::JsonNode lines = (*root)["line_coords"];
    for (const Platform::JsonNode& lineNode : lines) {
        const int count = lineNode.Count();
        // An odd count would leave the last row without its column in the loop below.
        if (count % 2 != 0)
            return LineName(body.lines.size()) + " has an odd number of coordinates (" +
                   std::to_string(count) + ")";
        PositionList line;
        line.reserve(static_cast<std::size_t>(count / 2));
        for (int i = 0; i < count; i += 2)
            line.emplace_back(lineNode[i].AsInt(), lineNode[i + 1].AsInt());
        body.lines.push_back(std::move(line));
    }

    auto codeAt = [&body](CellPos pos) {
        return body.cells[static_cast<std::size_t>(pos.row)][static_cast<std::size_t>(pos.col)];
    };
    // Shared by all lines, so it catches a line crossing itself as well as two lines using the
    // same cell.
    std::unordered_set<CellPos, CellPosHash> used;
    for (std::size_t l = 0; l < body.lines.size(); ++l) {
        const PositionList& line = body.lines[l];
        // A line needs two separate ends. ShowLineForHint also relies on this when it takes the
        // first cell of a solution.
        if (line.size() < 2) return LineName(l) + " has fewer than two cells";
        for (std::size_t k = 0; k < line.size(); ++k) {
            const CellPos pos = line[k];
            // Has to come before codeAt, which indexes without any check of its own.
            if (pos.row < 0 || pos.row >= body.rows || pos.col < 0 || pos.col >= body.cols)
                return LineName(l) + ": cell " + pos.ToString() + " is outside the " +
                       std::to_string(body.rows) + " x " + std::to_string(body.cols) + " grid";
            // Changes only the wording of the message; ends and path cells must both be open.
            const bool isEnd = k == 0 || k + 1 == line.size();
            if (codeAt(pos) != kCellOpen)
                return LineName(l) + ": " + (isEnd ? "end point " : "path cell ") + pos.ToString() +
                       " is on a closed cell";
            if (!used.insert(pos).second)
                return LineName(l) + ": cell " + pos.ToString() + " is used twice";
            // Comparing each cell with the one before it makes the whole line an unbroken path.
            if (k > 0 && !AreAdjacent(line[k - 1], pos))
                return LineName(l) + ": cells " + line[k - 1].ToString() + " and " +
                       pos.ToString() + " are not side by side";
        }
    }
    return std::nullopt;
}

}  // namespace

void LevelData::ParseBody() {
    if (isFileParsed_) return;
    // Set before any work, so every way out counts as parsed and a rejected file is neither
    // checked nor logged again.
    isFileParsed_ = true;
    const std::string& text = LevelFileText();
    const std::size_t lineFeed = text.find('\n');
    // Without a line feed there is no body to read. This also covers a file that could not be
    // read, and ParseError stays unset in both cases.
    if (lineFeed == std::string::npos) return;

    ParsedBody body;
    std::optional<std::string> error;
    // An oversized file is refused before its JSON is parsed, which would take ten times its size.
    if (text.size() > Levels::kMaxFileBytes)
        error = "the file is " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(Levels::kMaxFileBytes) + " a level may have";
    else
        error = ReadBody(std::string_view(text).substr(lineFeed + 1), body);
    // Only the message is kept; the grid and the lines stay as they were before parsing.
    if (error) {
        parseError_ = std::move(error);
        Engine::Log::Error("[LevelData] Level file \"" + fileName_ +
                           "\" rejected: " + *parseError_);
        return;
    }
    // Reached only with a fully checked body, so the four members change together.
    gridRows_ = body.rows;
    gridCols_ = body.cols;
    gridCells_ = std::move(body.cells);
    linePositions_ = std::move(body.lines);
}

}  // namespace Hollowpine::Linkwell

/*
 * Turns level text into a checked Level and back again, cuts a level down to the puzzle the search
 * works on, and lists what is wrong with a level's stored lines. The text is an id line followed
 * by a JSON object. Parsing settles shape and ranges only, so a level with broken lines still
 * loads. The check of the lines comes afterwards and indexes the board by the sizes and
 * coordinates that parsing has already bounded.
 */
#include "solver/Level.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Hollowpine::Linkwell::Levels {

namespace {

// Row first: row 3, column 0 reads 3_0.
std::string CellText(Cell c) {
    return std::to_string(c.row) + "_" + std::to_string(c.col);
}

// Leaves `out` untouched on failure. A number written as 3.0 is refused, because the JSON library
// stores it as a float.
bool ReadInt(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) return false;
    // Read wide and narrowed after the range check: cut to 32 bits first, 4294967297 would pass as
    // 1.
    const auto v = value.get<long long>();
    if (v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int Level::OpenCellCount() const {
    int n = 0;
    for (const auto& row : cells)
        for (int code : row)
            if (code == kOpen) ++n;
    return n;
}

// Keeps only the first and last cell of each line. An empty line has neither and is skipped, so
// later lines then get a lower index in `ends` than in `lines`. A line of one cell gives the same
// cell twice, which the search's board marks as not valid.
Puzzle PuzzleOf(const Level& level) {
    Puzzle p;
    p.rows = level.rows;
    p.cols = level.cols;
    p.cells = level.cells;
    for (const auto& line : level.lines)
        if (!line.empty()) p.ends.push_back({line.front(), line.back()});
    return p;
}

// `out` changes only on success; `error` is set only on failure.
bool ParseLevel(std::string_view text, Level& out, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = "file is longer than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    const auto newline = text.find('\n');
    if (newline == std::string_view::npos) {
        error = "no line feed after the id line";
        return false;
    }
    if (newline == 0) {
        error = "empty id line";
        return false;
    }
    Level level;
    level.id = std::string(text.substr(0, newline));
    // The id is cut at the line feed, so a file with CRLF line ends would keep the carriage return
    // as part of its id.
    if (level.id.find('\r') != std::string::npos) {
        error = "id line ends in a carriage return";
        return false;
    }
    if (level.id.size() > kMaxIdLength) {
        error = "id line is longer than " + std::to_string(kMaxIdLength) + " bytes";
        return false;
    }
    nlohmann::json body;
    // out_of_range derives from the library's exception class, so its handler must stand first or
    // it would never run.
    try {
        // When nothing follows the line feed this parses an empty view, which throws and is
        // reported as invalid JSON.
        body = nlohmann::json::parse(text.substr(newline + 1));
    } catch (const nlohmann::json::out_of_range& e) {
        // Valid JSON, but a number no double holds, such as 1e999.
        error = std::string("body holds a number out of range: ") + e.what();
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("body is not valid JSON: ") + e.what();
        return false;
    }
    if (!body.is_object()) {
        error = "body is not a JSON object";
        return false;
    }
    // Checked up front because operator[] on a non-const object would insert a null for a missing
    // key, and the error would then blame the value.
    for (const char* key : {"rows", "cols", "cells", "line_coords"}) {
        if (!body.contains(key)) {
            error = std::string("missing \"") + key + "\"";
            return false;
        }
    }
    if (!ReadInt(body["rows"], level.rows) || !ReadInt(body["cols"], level.cols) ||
        level.rows < 1 || level.cols < 1 || level.rows > kMaxSide || level.cols > kMaxSide) {
        error = "\"rows\" and \"cols\" must be whole numbers from 1 to " + std::to_string(kMaxSide);
        return false;
    }
    const auto& cells = body["cells"];
    if (!cells.is_array() || static_cast<int>(cells.size()) != level.rows) {
        error = "\"cells\" must hold " + std::to_string(level.rows) + " rows";
        return false;
    }
    // After this loop `cells` is exactly rows by cols, which FormatLevel and SolutionProblems rely
    // on when they index it.
    for (int r = 0; r < level.rows; ++r) {
        const auto& row = cells[static_cast<size_t>(r)];
        if (!row.is_array() || static_cast<int>(row.size()) != level.cols) {
            error = "row " + std::to_string(r) + " of \"cells\" must hold " +
                    std::to_string(level.cols) + " codes";
            return false;
        }
        std::vector<int> codes;
        for (const auto& v : row) {
            int code = 0;
            if (!ReadInt(v, code) || !IsCellCode(code)) {
                error =
                    "row " + std::to_string(r) + " of \"cells\" holds a code other than 0, 1, 2";
                return false;
            }
            codes.push_back(code);
        }
        level.cells.push_back(std::move(codes));
    }
    const auto& coords = body["line_coords"];
    if (!coords.is_array()) {
        error = "\"line_coords\" must be an array";
        return false;
    }
    for (size_t i = 0; i < coords.size(); ++i) {
        const auto& flat = coords[i];
        const std::string which = "line " + std::to_string(i);
        // The even count makes flat[k + 1] below exist. For example, [0,0,0,1,1,1] becomes the
        // three cells 0_0, 0_1 and 1_1.
        if (!flat.is_array() || flat.size() % 2 != 0 || flat.size() < 4) {
            error = which + " must be an even list of at least two cells (row, column pairs)";
            return false;
        }
        Path path;
        for (size_t k = 0; k < flat.size(); k += 2) {
            Cell c;
            if (!ReadInt(flat[k], c.row) || !ReadInt(flat[k + 1], c.col)) {
                error = which + " holds a coordinate that is not a whole number";
                return false;
            }
            // ReadInt lets through negative numbers and ones past the last row or column.
            // SolutionProblems uses these coordinates as indexes, so they must be bounded here.
            if (!level.Inside(c)) {
                error = which + " has cell " + CellText(c) + " outside the board";
                return false;
            }
            path.push_back(c);
        }
        level.lines.push_back(std::move(path));
    }
    out = std::move(level);
    return true;
}

// Opened as binary so that no platform turns CRLF into a line feed before ParseLevel looks for it.
// An empty file reads as empty text and fails there for want of a line feed. The error does not
// name the file.
bool ReadLevelFile(const std::filesystem::path& file, Level& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevel(text.str(), out, error);
}

// Writes the layout ParseLevel reads, without checking the level: `cells` must hold at least rows
// by cols codes.
std::string FormatLevel(const Level& level) {
    std::string s = level.id;
    s += "\n{\n  \"rows\": " + std::to_string(level.rows) +
         ",\n  \"cols\": " + std::to_string(level.cols) + ",\n  \"cells\": [\n";
    for (int r = 0; r < level.rows; ++r) {
        s += "    [";
        for (int c = 0; c < level.cols; ++c) {
            if (c) s += ',';
            s += std::to_string(level.cells[r][c]);
        }
        s += r + 1 < level.rows ? "],\n" : "]\n";
    }
    // With no lines the brackets close around white space, which is still a valid empty array.
    s += "  ],\n  \"line_coords\": [\n";
    for (size_t i = 0; i < level.lines.size(); ++i) {
        s += "    [";
        for (size_t k = 0; k < level.lines[i].size(); ++k) {
            if (k) s += ',';
            s +=
                std::to_string(level.lines[i][k].row) + "," + std::to_string(level.lines[i][k].col);
        }
        s += i + 1 < level.lines.size() ? "],\n" : "]\n";
    }
    s += "  ]\n}\n";
    return s;
}

// Collects every problem instead of stopping at the first; an empty result means none was found.
// Cells of the lines must lie on the board.
std::vector<std::string> SolutionProblems(const Level& level) {
    std::vector<std::string> problems;
    // The first line to reach each cell, -1 while there is none.
    std::vector<std::vector<int>> owner(level.rows, std::vector<int>(level.cols, -1));
    if (level.lines.empty() && level.OpenCellCount() > 0) problems.push_back("level has no lines");
    for (size_t i = 0; i < level.lines.size(); ++i) {
        const Path& path = level.lines[i];
        const std::string which = "line " + std::to_string(i);
        // Stricter than ParseLevel, which accepts a line of two cells.
        if (path.size() < 3) problems.push_back(which + " has no path cell between its end points");
        for (size_t k = 0; k < path.size(); ++k) {
            const Cell c = path[k];
            if (!level.IsOpen(c)) {
                problems.push_back(which + " runs over " +
                                   (level.cells[c.row][c.col] == kBlock ? "a block" : "a hole") +
                                   " at " + CellText(c));
                // A closed cell gets no owner and no gap check against the cell before it, but the
                // next cell is still compared with it.
                continue;
            }
            if (k > 0 && !Adjacent(path[k - 1], c))
                problems.push_back(which + " has a gap between " + CellText(path[k - 1]) + " and " +
                                   CellText(c));
            int& own = owner[c.row][c.col];
            if (own == static_cast<int>(i)) {
                problems.push_back(which + " passes " + CellText(c) + " twice");
            } else if (own >= 0) {
                problems.push_back(which + " crosses line " + std::to_string(own) + " at " +
                                   CellText(c));
            } else {
                own = static_cast<int>(i);
            }
        }
    }
    // Only now are all lines entered, so an open cell without an owner is one that no line
    // reaches.
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c)
            if (level.cells[r][c] == kOpen && owner[r][c] < 0)
                problems.push_back("open cell " + CellText({r, c}) + " is not covered");
    return problems;
}

}  // namespace Hollowpine::Linkwell::Levels

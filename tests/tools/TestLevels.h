#pragma once
// Small boards for the level tool tests, drawn as text, and an independent slow solution counter.

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "solver/Level.h"

namespace Hollowpine::Linkwell::Levels::Testing {

// Rows of text: '.' open, '#' block, '_' hole, a letter an end point (each letter twice; lines
// are numbered by first appearance in reading order). Lines hold their two end points only.
inline Level FromRows(const std::vector<std::string>& rows) {
    Level level;
    level.id = "test";
    level.rows = static_cast<int>(rows.size());
    level.cols = static_cast<int>(rows[0].size());
    std::vector<char> letters;
    for (int r = 0; r < level.rows; ++r) {
        std::vector<int> codes;
        for (int c = 0; c < level.cols; ++c) {
            const char ch = rows[r][c];
            codes.push_back(ch == '#' ? kBlock : ch == '_' ? kHole : kOpen);
            if (ch >= 'A' && ch <= 'Z') {
                size_t k = 0;
                while (k < letters.size() && letters[k] != ch)
                    ++k;
                if (k == letters.size()) {
                    letters.push_back(ch);
                    level.lines.push_back({});
                }
                level.lines[k].push_back({r, c});
            }
        }
        level.cells.push_back(codes);
    }
    return level;
}

// Counts solutions (up to `cap`) by trying every simple path of every line in turn. With
// `strict`, a path may not run alongside itself (the narrower rule of many published puzzles).
class SlowCounter {
public:
    SlowCounter(const Puzzle& p, bool strict) : p_(p), strict_(strict) {
        used_.assign(p.rows, std::vector<int>(p.cols, -1));
        for (size_t l = 0; l < p.ends.size(); ++l)
            for (const Cell& e : p.ends[l])
                used_[e.row][e.col] = static_cast<int>(l);
    }
    int Count(int cap) {
        cap_ = cap;
        count_ = 0;
        Line(0);
        return count_;
    }

private:
    void Line(size_t l) {
        if (count_ >= cap_) return;
        if (l == p_.ends.size()) {
            for (int r = 0; r < p_.rows; ++r)
                for (int c = 0; c < p_.cols; ++c)
                    if (p_.cells[r][c] == kOpen && used_[r][c] < 0) return;
            ++count_;
            return;
        }
        path_.assign(1, p_.ends[l][0]);
        Walk(l);
    }
    bool TouchesSelf(Cell n) const {
        static const int dr[4] = {-1, 0, 1, 0}, dc[4] = {0, 1, 0, -1};
        for (int d = 0; d < 4; ++d) {
            const Cell m{n.row + dr[d], n.col + dc[d]};
            if (m == path_.back()) continue;
            for (size_t k = 0; k + 1 < path_.size(); ++k)
                if (path_[k] == m) return true;
        }
        return false;
    }
    void Walk(size_t l) {
        static const int dr[4] = {-1, 0, 1, 0}, dc[4] = {0, 1, 0, -1};
        const Cell h = path_.back();
        for (int d = 0; d < 4 && count_ < cap_; ++d) {
            const Cell n{h.row + dr[d], h.col + dc[d]};
            if (n.row < 0 || n.row >= p_.rows || n.col < 0 || n.col >= p_.cols) continue;
            if (p_.cells[n.row][n.col] != kOpen) continue;
            if (strict_ && TouchesSelf(n)) continue;
            if (n == p_.ends[l][1]) {
                auto saved = path_;
                Line(l + 1);
                path_ = saved;
                continue;
            }
            if (used_[n.row][n.col] >= 0) continue;
            used_[n.row][n.col] = static_cast<int>(l);
            path_.push_back(n);
            Walk(l);
            path_.pop_back();
            used_[n.row][n.col] = -1;
        }
    }
    const Puzzle& p_;
    bool strict_;
    std::vector<std::vector<int>> used_;
    Path path_;
    int cap_ = 2;
    int count_ = 0;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("linkwell-tools-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Hollowpine::Linkwell::Levels::Testing

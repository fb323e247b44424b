#pragma once
// Shared pieces of the board tests: fixture levels, hooks that record what the board asked of
// the screen, and gestures written as lists of cells.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "engine/Files.h"

namespace Hollowpine::Linkwell {
inline void PrintTo(const CellPos& pos, std::ostream* os) {
    *os << pos.ToString();
}
}  // namespace Hollowpine::Linkwell

namespace BoardTest {

using namespace Hollowpine::Linkwell;

inline std::string FixturePath(const std::string& name) {
    return std::string(LINKWELL_TEST_FIXTURES_DIR) + "/levels/" + name + ".txt";
}

inline std::shared_ptr<LevelData> LoadLevel(const std::string& name) {
    return std::make_shared<LevelData>(LevelFile::FromPath(FixturePath(name)), "fixtures", 0);
}

inline std::shared_ptr<LevelData> LevelFromText(const std::string& text,
                                                const std::string& name = "inline.txt") {
    return std::make_shared<LevelData>(LevelFile::FromText(name, text), "fixtures", 0);
}

/// Remembers everything the board showed, played and sent.
class RecordingHooks : public BoardHooks {
public:
    std::string Localize(const std::string& key) override {
        if (key == "GameInfo.Moves") return "Moves";
        if (key == "GameInfo.Lines") return "Lines";
        if (key == "GameInfo.Fill") return "Fill";
        return key;
    }
    void OnGridBuilt(const BoardModel&) override { ++gridBuilds; }
    void OnLinesDrawn(const BoardModel&) override { ++drawPasses; }
    void ShowMovesText(const std::string& text) override { movesText = text; }
    void ShowLinesText(const std::string& text) override { linesText = text; }
    void ShowFillText(const std::string& text) override { fillText = text; }
    void SetUndoInteractable(bool interactable) override { undoInteractable = interactable; }
    void ShowCursor(Engine::Color color) override {
        cursorShown = true;
        cursorColor = color;
    }
    void HideCursor() override { cursorShown = false; }
    void PlaySound(const std::string& id) override { sounds.push_back(id); }
    void SendLevelCompleted(int numMoves) override { completions.push_back(numMoves); }

    int gridBuilds = 0;
    int drawPasses = 0;
    std::string movesText, linesText, fillText;
    bool undoInteractable = false;
    bool cursorShown = false;
    Engine::Color cursorColor;
    std::vector<std::string> sounds;
    std::vector<int> completions;
};

/// A board with recording hooks on a fixture level and a fresh snapshot.
struct Board {
    explicit Board(const std::string& levelName,
                   std::shared_ptr<LevelSaveData> save = std::make_shared<LevelSaveData>())
        : Board(LoadLevel(levelName), std::move(save)) {}
    Board(std::shared_ptr<LevelData> levelData, std::shared_ptr<LevelSaveData> save)
        : level(std::move(levelData)), snapshot(std::move(save)), model(&hooks) {
        model.SetContainerSize(600.0f, 600.0f);
        model.SetRandom([this](int n) {
            randomAsked.push_back(n);
            return nextRandom < n ? nextRandom : n - 1;
        });
        model.SetupLevel(level, snapshot);
    }

    /// Presses at the first cell, drags through the others and releases.
    void Draw(std::initializer_list<CellPos> cells, int pointerId = 0) {
        Press(cells, pointerId);
        model.OnPointerUp(pointerId);
    }
    /// Presses at the first cell and drags through the others, without releasing.
    void Press(std::initializer_list<CellPos> cells, int pointerId = 0) {
        bool first = true;
        for (const CellPos& cell : cells) {
            if (first)
                model.OnPointerDown(pointerId, cell);
            else
                model.OnDrag(pointerId, cell);
            first = false;
        }
    }

    /// Drags the tracked pointer through the cells.
    void Drag(std::initializer_list<CellPos> cells, int pointerId = 0) {
        for (const CellPos& cell : cells)
            model.OnDrag(pointerId, cell);
    }

    PositionList Positions(int lineIndex) const {
        return model.GetPlacedLineSegmentCellPositions()[std::size_t(lineIndex)];
    }
    const PlacedLine& Line(int lineIndex) const {
        return model.PlacedLines()[std::size_t(lineIndex)];
    }
    const GridCellPicture& Picture(CellPos pos) const { return model.GetCell(pos).gridCell; }
    /// The level's full solution of a line.
    PositionList Solution(int lineIndex) const {
        return level->LinePositions()[std::size_t(lineIndex)];
    }

    std::shared_ptr<LevelData> level;
    std::shared_ptr<LevelSaveData> snapshot;
    RecordingHooks hooks;
    BoardModel model;
    int nextRandom = 0;
    std::vector<int> randomAsked;
};

inline PositionList Reversed(PositionList list) {
    return PositionList(list.rbegin(), list.rend());
}

}  // namespace BoardTest

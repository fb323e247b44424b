// A big board on a small phone through the real binary, headless: two fingers zoom the 20 x 20
// board in (the zoom says where the cells are now), and a line of the solution drawn from an end
// point in view runs on past the edge, the board panning along, until it joins its far end; the
// save file has the whole line and one move.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "BoardLayoutScript.h"
#include "EngineFixture.h"
#include "JsonLines.h"
#include "ReturningPlayer.h"
#include "RunBinary.h"
#include "board/LevelData.h"
#include "platform/JsonNode.h"

namespace {

namespace fs = std::filesystem;
using Hollowpine::Linkwell::CellPos;

// Runs the game as a separate process up to three times, each time with its own data directory, so
// nothing carries over but the text each run prints. The first run yields the layout at fit, from
// which the pinch is computed; the second yields the zoomed layout, from which a line is chosen;
// the third repeats the same pinch and draws that line. The order matters, since each script is
// built from what an earlier run reported.
class BoardZoomEndToEnd : public ::testing::Test {
protected:
    // The name must differ between calls within a test: it names both the data directory and the
    // script file. Consent is stored before launch, and the caller checks the exit code.
    LinkwellTest::Result Run(const std::string& name, const std::string& script) {
        const fs::path data = dir.path() / name;
        LinkwellTest::AnsweredAdConsent(data);
        const fs::path file = dir.path() / (name + ".txt");
        std::ofstream(file) << script;
        return LinkwellTest::RunShell(
            LinkwellTest::Binary() +
            " --headless --size 720x1280 --dpi 320 --lang English --level jumbo_20x20:1"
            " --data-dir " +
            LinkwellTest::Quote(data.string()) + " --script " + LinkwellTest::Quote(file.string()));
    }

    /// Two fingers spreading apart around the board's middle.
    static std::string Pinch(const LinkwellTest::BoardLayout& fit) {
        // x0 and y0 are the centre of cell 0,0, so the middle of cells 0 to 19 lies 9.5 cells
        // further on.
        const long x = std::lround(fit.x0 + 9.5f * fit.cell),
                   y = std::lround(fit.y0 + 9.5f * fit.cell);
        std::string s = "wait 0.5\ndown " + std::to_string(x - 40) + " " + std::to_string(y) +
                        " 1\ndown " + std::to_string(x + 40) + " " + std::to_string(y) + " 2\n";
        // Each finger moves 4 pixels a step, from 40 to 80 pixels off the middle. The gap grows
        // from 80 to 160, which is the zoom of 2 expected later.
        for (int step = 1; step <= 10; ++step) {
            const long half = 40 + 4 * step;
            s += "move " + std::to_string(x - half) + " " + std::to_string(y) + " 1\nmove " +
                 std::to_string(x + half) + " " + std::to_string(y) + " 2\n";
        }
        return s + "up 1\nup 2\nwait 0.8\n";
    }

    LinkwellTest::TempDir dir;
};

TEST_F(BoardZoomEndToEnd, APinchZoomsInAndALineDrawnPastTheEdgePansTheBoardToItsFarEnd) {
    const LinkwellTest::Result layout = Run("layout", "wait 0.1\nquit\n");
    ASSERT_EQ(layout.exitCode, 0) << layout.output;
    const std::optional<LinkwellTest::BoardLayout> fit =
        LinkwellTest::FindBoardLayout(layout.output);
    ASSERT_TRUE(fit) << layout.output;

    const LinkwellTest::Result zoomed = Run("zoomed", Pinch(*fit) + "quit\n");
    ASSERT_EQ(zoomed.exitCode, 0) << zoomed.output;
    std::smatch m;
    // The origin may be negative: zoomed in, cell 0,0 can lie off the display. The match points
    // into zoomed.output, which must outlive it.
    ASSERT_TRUE(std::regex_search(
        zoomed.output, m,
        std::regex(R"(Board zoom zoom=([\d.]+) cell=([\d.]+) x0=(-?[\d.]+) y0=(-?[\d.]+))")))
        << zoomed.output;
    const float zoom = std::stof(m[1]), cell = std::stof(m[2]), x0 = std::stof(m[3]),
                y0 = std::stof(m[4]);
    EXPECT_NEAR(zoom, 2.0f, 0.05f) << "as far as the fingers spread";
    EXPECT_NEAR(cell, fit->cell * zoom, 0.5f);

    // A line of the solution with an end point well inside the zoomed view and cells beyond it.
    const float left = fit->x0 - fit->cell / 2, top = fit->y0 - fit->cell / 2,
                side = 20 * fit->cell;
    // The view is still the board's square at fit; only the cells have grown. A centre must be
    // more than one zoomed cell inside each edge, so cells in that margin count as outside.
    auto inView = [&](CellPos c) {
        const float x = x0 + c.col * cell, y = y0 + c.row * cell;
        return x > left + cell && x < left + side - cell && y > top + cell && y < top + side - cell;
    };
    Hollowpine::Linkwell::LevelData level(
        Hollowpine::Linkwell::LevelFile::FromPath(std::string(LINKWELL_SOURCE_DIR) +
                                                  "/assets/levels/jumbo_20x20/1.txt"),
        "jumbo_20x20", 0);
    std::vector<CellPos> path;
    size_t lineIndex = 0;
    const auto& lines = level.LinePositions();
    // Either end may start the line, so both directions are tried. The longest candidate wins, and
    // on a tie the first found stays.
    for (size_t i = 0; i < lines.size(); ++i)
        for (bool reversed : {false, true}) {
            std::vector<CellPos> cells(lines[i].begin(), lines[i].end());
            if (reversed) std::reverse(cells.begin(), cells.end());
            size_t outside = 0;
            for (const CellPos& c : cells)
                outside += inView(c) ? 0 : 1;
            if (inView(cells.front()) && outside >= 3 && cells.size() > path.size()) {
                path = cells;
                lineIndex = i;
            }
        }
    ASSERT_FALSE(path.empty()) << "a line from the view to beyond it";

    std::string draw = "path";
    for (const CellPos& c : path)
        draw += " " + std::to_string(c.row) + "," + std::to_string(c.col);
    const LinkwellTest::Result played = Run("played", Pinch(*fit) + draw + "\nwait 0.5\nquit\n");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    // One report can come from the pinch alone; a second shows the view changed again during the
    // drawing.
    EXPECT_GE(LinkwellTest::Occurrences(played.output, "Board zoom "), 2)
        << "the board panned along: " << played.output;

    const std::optional<Platform::JsonNode> save =
        Platform::JsonNode::Parse(LinkwellTest::ReadText(dir.path() / "played" / "save.json"));
    ASSERT_TRUE(save) << "save.json";
    const Platform::JsonNode board = (*save)["game"]["level_save_datas"][0];
    EXPECT_EQ(board["id"].AsString(), "jumbo_20x20_1");
    EXPECT_EQ(board["num_moves"].AsInt(), 1);
    // Saved lines are looked up by their index in the level's solution. Each cell takes two
    // numbers, so 12 cells give 24.
    const Platform::JsonNode line = board["placed_line_segments"][static_cast<int>(lineIndex)];
    EXPECT_EQ(line.Count(), static_cast<int>(2 * path.size())) << line.ToJson();
}

}  // namespace

// The board component on a headless runtime: pooled cell views, pointer gestures through the
// event system, cursor, counters, undo control, tile sound and the completion event.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "EngineFixture.h"
#include "board/GameGrid.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/DisplaySettings.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "framework/Utilities.h"
#include "localization/Localization.h"

namespace BoardTest {
namespace {

using Engine::GameObject;

// The canvas is at scale 1 on the 1080 x 1920 display: canvas units are screen pixels. The
// 600 x 600 container sits in the middle of the screen, spanning x 240..840 and y 660..1260.
class GameGridTest : public LinkwellTest::EngineTest {
protected:
    // Builds a small scene by hand, wires it into the grid, then calls Initialize and runs one
    // frame. The references, palette and listener are all in place before Initialize. No level is
    // loaded here; each test calls SetupLevel itself.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();

        GameObject& boardObject = GameObject::Create("Board", &canvas);
        boardObject.rectTransform().sizeDelta = {880.0f, 880.0f};
        // The image is fully transparent. Unlike the cursor and the labels, it keeps its
        // raycastTarget setting as created.
        boardObject.AddComponent<Engine::Image>().color = Engine::Color::Clear();
        grid = &boardObject.AddComponent<GameGrid>();

        container = &GameObject::Create("Container", &boardObject);
        container->rectTransform().sizeDelta = {600.0f, 600.0f};
        grid->gridContainer = container;

        // The cursor shares the container with the cell views and exists before any of them, so it
        // has to be brought to the front later. Its raycastTarget is off so that it does not catch
        // the pointer it sits under.
        GameObject& cursor = GameObject::Create("Cursor", container);
        cursor.rectTransform().sizeDelta = {80.0f, 80.0f};
        grid->cursorImage = &cursor.AddComponent<Engine::Image>();
        grid->cursorImage->raycastTarget = false;
        cursor.SetActive(false);

        // Captures the canvas by reference and is used only within SetUp. The returned pointer
        // refers to a component owned by its game object, not to a copy.
        auto label = [&canvas](const char* name) {
            Engine::Text& text = GameObject::Create(name, &canvas).AddComponent<Engine::Text>();
            text.raycastTarget = false;
            return &text;
        };
        grid->moveAmountText = label("Moves");
        grid->lineAmountText = label("Lines");
        grid->fillAmountText = label("Fill");

        GameObject& undo = GameObject::Create("Undo", &canvas);
        undo.rectTransform().sizeDelta = {120.0f, 120.0f};
        // The offset counts from the middle of the screen, (540, 960), with y growing upwards: 960
        // - 800 = 160. The undo test presses at exactly this point, so moving the button means
        // changing that test as well.
        undo.rectTransform().anchoredPosition = {0.0f, -800.0f};  // screen (540, 160)
        undo.AddComponent<Engine::Image>();
        grid->undoButton = &undo.AddComponent<Engine::Button>();

        grid->lineColors = {Engine::Color::FromRgb(0xd03030), Engine::Color::FromRgb(0x30b040)};
        grid->onLevelCompleted.AddListener([this](int moves) { completions.push_back(moves); });
        grid->Initialize();
        Frames(1);
    }

    // Asks the grid itself for the screen position, so the gestures below keep working for any
    // board size. A level must have been set up first.
    Engine::Vector2 At(CellPos pos) const { return grid->CellScreenPosition(pos); }
    // Sends the event and then runs a frame, so that each pointer event is handled before the next
    // one is sent. The id tells fingers apart; 0 is the first.
    void Down(CellPos pos, int id = 0) {
        headless->PointerDown(At(pos).x, At(pos).y, id);
        Frames(1);
    }
    void Move(CellPos pos, int id = 0) {
        headless->PointerMove(At(pos).x, At(pos).y, id);
        Frames(1);
    }
    void Up(CellPos pos, int id = 0) {
        headless->PointerUp(At(pos).x, At(pos).y, id);
        Frames(1);
    }
    // One whole gesture: press on the first cell, move over the others in order, release on the
    // last. The list must not be empty, because its first element is read without a check. A
    // single cell gives a press and release in place.
    void Draw(std::initializer_list<CellPos> cells) {
        Down(*cells.begin());
        for (auto it = cells.begin() + 1; it != cells.end(); ++it)
            Move(*it);
        Up(*(cells.end() - 1));
    }
    // Counts by the GridCell component, since the container also holds the cursor. Views the pool
    // has put aside are inactive and are left out.
    int ActiveViews() const {
        int n = 0;
        for (int i = 0; i < container->childCount(); ++i)
            if (container->GetChild(i).activeSelf() &&
                container->GetChild(i).GetComponent<GridCell>())
                ++n;
        return n;
    }
    // Also counts the inactive views, so comparing it before and after a level change shows
    // whether the pool made or destroyed any.
    int AllViews() const {
        int n = 0;
        for (int i = 0; i < container->childCount(); ++i)
            if (container->GetChild(i).GetComponent<GridCell>()) ++n;
        return n;
    }

    GameGrid* grid = nullptr;
    GameObject* container = nullptr;
    std::vector<int> completions;
};

TEST_F(GameGridTest, SetupLaysOutPooledViewsAndWritesTheLayoutLine) {
    LinkwellTest::LogCapture log;
    grid->SetupLevel(LoadLevel("five_by_five"), std::make_shared<LevelSaveData>());
    // A cell is 600 / 5 = 120 wide. The first centre lies half a cell inside the container: x =
    // 240 + 60 = 300 and y = 660 + 60 = 720. As y grows upwards, 720 is the centre of the bottom
    // row.
    EXPECT_EQ(log.Count("Board layout rows=5 cols=5 cell=120 x0=300 y0=720"), 1);
    EXPECT_EQ(ActiveViews(), 25);
    GridCell* corner = grid->CellView({4, 4});
    ASSERT_NE(corner, nullptr);
    // Positions are relative to the container's middle, which is the centre of cell (2,2). Cell
    // (4,4) is two columns right and two rows down: 2 * 120 = 240 and -240.
    EXPECT_EQ(corner->RectT().anchoredPosition, Engine::Vector2(240.0f, -240.0f));
    // The view is scaled rather than resized; 1.2 for a cell of 120 means a view of 100 units at
    // scale 1.
    EXPECT_FLOAT_EQ(corner->RectT().localScale.x, 1.2f);
    // In the bottom row the bottom edge is an outer border, while the top edge, shared with the
    // row above, is a thin line and not a border.
    EXPECT_TRUE(corner->bottomBorder->gameObject().activeSelf());
    EXPECT_TRUE(corner->topLine->gameObject().activeSelf());
    EXPECT_FALSE(corner->topBorder->gameObject().activeSelf());
    // The top row's centre is at y = 1260 - 60 = 1200, so this point is the middle of cell (0,0).
    // The next one is a pixel left of the container's edge at 240 and belongs to no cell.
    EXPECT_EQ(grid->GetCellPos({300.0f, 1200.0f}), CellPos(0, 0));
    EXPECT_EQ(grid->GetCellPos({239.0f, 1200.0f}), std::nullopt);
    EXPECT_TRUE(grid->CellView({0, 0})
                    ->LineSegmentImage(LinePiece::EndUnConnected)
                    ->gameObject()
                    .activeSelf());
    EXPECT_EQ(grid->moveAmountText->text, "Moves 0");
    EXPECT_EQ(grid->lineAmountText->text, "Lines 0/5");
    EXPECT_EQ(grid->fillAmountText->text, "Fill 0%");
    EXPECT_FALSE(grid->undoButton->interactable);
}

TEST_F(GameGridTest, ViewsAreReusedAcrossLevels) {
    grid->SetupLevel(LoadLevel("five_by_five"), std::make_shared<LevelSaveData>());
    EXPECT_EQ(AllViews(), 25);
    grid->SetupLevel(LoadLevel("example_2x3"), std::make_shared<LevelSaveData>());
    // 2 * 3 = 6 counts the hole as well: its view is active and only the parts inside it are
    // hidden. The other 19 views wait in the pool.
    EXPECT_EQ(ActiveViews(), 6);
    EXPECT_EQ(AllViews(), 25) << "no view made or destroyed";
    GridCell* hole = grid->CellView({1, 0});
    ASSERT_NE(hole, nullptr);
    EXPECT_FALSE(hole->background->gameObject().activeSelf());
    EXPECT_FALSE(hole->rightLine->gameObject().activeSelf());
    EXPECT_FALSE(hole->LineSegmentImage(LinePiece::EndUnConnected)->gameObject().activeSelf())
        << "nothing left over from the previous level";
}

TEST_F(GameGridTest, DrawingWithThePointerUpdatesViewsCursorAndCounters) {
    grid->SetupLevel(LoadLevel("five_by_five"), std::make_shared<LevelSaveData>());
    Down({0, 0});
    Engine::GameObject& cursor = grid->cursorImage->gameObject();
    EXPECT_TRUE(cursor.activeSelf());
    EXPECT_EQ(grid->cursorImage->color, Engine::Color(grid->lineColors[0].r, grid->lineColors[0].g,
                                                      grid->lineColors[0].b, 0.5f));
    Move({0, 1});
    Move({0, 2});
    // Column 2 is the middle column, so x is 0; row 0 is two rows above the middle, so y is 2 *
    // 120 = 240.
    EXPECT_EQ(cursor.rectTransform().anchoredPosition, Engine::Vector2(0.0f, 240.0f));
    // The end cells do not count. The level has 25 cells, 10 of them ends, which leaves 15; two
    // are covered, 2 / 15 = 13.3 percent, and the label rounds up to 14.
    EXPECT_EQ(grid->fillAmountText->text, "Fill 14%");
    Engine::Image* straight =
        grid->CellView({0, 1})->LineSegmentImage(LinePiece::StraightHorizontal);
    EXPECT_TRUE(straight->gameObject().activeSelf());
    EXPECT_EQ(straight->color, grid->lineColors[0]);
    EXPECT_FALSE(grid->CellView({0, 1})->placed->gameObject().activeSelf()) << "still drawing";
    Up({0, 2});
    EXPECT_FALSE(cursor.activeSelf());
    EXPECT_TRUE(grid->CellView({0, 1})->placed->gameObject().activeSelf());
    EXPECT_EQ(grid->moveAmountText->text, "Moves 1");
    EXPECT_TRUE(grid->undoButton->interactable);

    // The undo control takes it back.
    headless->PointerDown(540.0f, 160.0f);
    Frames(1);
    headless->PointerUp(540.0f, 160.0f);
    Frames(1);
    // A line's count includes both of its ends, so 2 means that nothing is drawn.
    EXPECT_EQ(grid->Model().PlacedLines()[0].Count(), 2);
    EXPECT_FALSE(grid->CellView({0, 1})
                     ->LineSegmentImage(LinePiece::StraightHorizontal)
                     ->gameObject()
                     .activeSelf());
    EXPECT_FALSE(grid->undoButton->interactable);
    EXPECT_EQ(grid->moveAmountText->text, "Moves 0");
}

TEST_F(GameGridTest, TheCursorIsDrawnOverEveryCellOfEveryLevel) {
    // Built before the cells, the cursor would be hidden under them; a bigger level adds views
    // the pool makes after it.
    for (const char* level : {"five_by_five", "grid_15x15_14_lines", "blocks_and_blanks"}) {
        SCOPED_TRACE(level);
        grid->SetupLevel(LoadLevel(level), std::make_shared<LevelSaveData>());
        // Takes an end cell from the model, so the loop needs no knowledge of where the lines of
        // each level start.
        const CellPos end = grid->Model().PlacedLines()[0].EndCell1().cellPos;
        Down(end);
        // The items come in the order they are painted, so a higher index lies on top.
        std::vector<Engine::UIDrawItem> items;
        Engine::CollectDrawItems(scene(), items);
        // The cursor's index starts at the list size, a value no item can have; if the cursor is
        // missing from the list, the assertion below catches it.
        std::size_t cursorAt = items.size(), lastCell = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].graphic == grid->cursorImage.Get()) cursorAt = i;
            // A graphic belongs to a cell when its direct parent has a GridCell. The last match is
            // the topmost cell graphic, and the cursor has to come after it.
            if (items[i].graphic->gameObject().parent()->GetComponent<GridCell>()) lastCell = i;
        }
        ASSERT_LT(cursorAt, items.size()) << "the cursor shows while drawing";
        EXPECT_GT(cursorAt, lastCell);
        // Ends the gesture before the next level is set up, so no drag carries over from one pass
        // of the loop to the next.
        Up(end);
    }
}

TEST_F(GameGridTest, CountersFollowTheLanguageAndFallBackToTheKey) {
    grid->SetupLevel(LoadLevel("row_1x10"), std::make_shared<LevelSaveData>());
    Hollowpine::Localization& texts = Hollowpine::Localization::Instance();
    texts.SetLanguage("German");
    Draw({{0, 0}, {0, 1}});
    // The two escapes are the UTF-8 bytes of the u with two dots. The letter g is no hexadecimal
    // digit, so it ends the second escape and the literal needs no splitting.
    EXPECT_EQ(grid->moveAmountText->text, "Z\xc3\xbcge 1");
    EXPECT_EQ(grid->lineAmountText->text, "Linien 0/1");

    // A language without texts shows the keys, and says so once per key, not on every drag.
    LinkwellTest::LogCapture log;
    texts.SetLanguage("Klingon");
    // Goes on from the tip at (0,1). The same line is changed again, so the move count stays at 1.
    // Four of the eight cells between the ends are covered, which gives 50 percent.
    Draw({{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    // The localization is a shared instance, so English is put back before the checks. The label
    // still shows the key afterwards, because switching the language did not rewrite it.
    texts.SetLanguage("English");
    EXPECT_EQ(grid->fillAmountText->text, "GameInfo.Fill 50%");
    EXPECT_EQ(log.CountContaining("[GameGrid] No text for \"GameInfo.Fill\""), 1);
    EXPECT_EQ(log.CountContaining("[GameGrid] No text for"), 2) << "moves did not change";
}

TEST_F(GameGridTest, SolvingSendsTheMoveCountAndTheTileSoundPlays) {
    GameObject& soundObject = GameObject::Create("SoundManager");
    auto& sound = soundObject.AddComponent<Hollowpine::SoundManager>();
    sound.soundInfos = {{"tile-placed", Engine::AudioClip::Silent("tile", 0.05),
                         Hollowpine::SoundType::SoundEffect, false, 1.0f}};
    // Lets the new sound manager run a frame before the board asks it for a sound.
    Frames(1);
    grid->SetupLevel(LoadLevel("example_2x3"), std::make_shared<LevelSaveData>());
    Down({0, 0});
    Move({0, 1});
    // Each playing sound is a child object of the manager. The clip lasts 0.05 seconds, longer
    // than the one frame run since the move, so its object still exists when it is counted.
    EXPECT_EQ(soundObject.childCount(), 1) << "one tile placed";
    Move({0, 2});
    Move({1, 2});
    Up({1, 2});
    // The whole drag counts as one move, and the completion event is sent once with that number.
    EXPECT_EQ(completions, std::vector<int>{1});
}

TEST_F(GameGridTest, ASecondFingerNeitherDrawsNorEndsTheDrag) {
    grid->SetupLevel(LoadLevel("five_by_five"), std::make_shared<LevelSaveData>());
    Down({0, 0});
    Move({0, 1});
    Down({0, 3}, 1);
    Move({1, 3}, 1);
    Up({1, 3}, 1);
    EXPECT_EQ(grid->Model().PlacedLines()[1].Count(), 2);
    EXPECT_TRUE(grid->Model().IsPointerActive());
    Move({0, 2});
    Up({0, 2});
    // Four entries: the drawn cells (0,0), (0,1) and (0,2), then the far end (2,2), which the path
    // has not reached.
    EXPECT_EQ(grid->Model().PlacedLines()[0].Count(), 4);
    EXPECT_EQ(grid->moveAmountText->text, "Moves 1");
}

/// The symbol sprite each cell's view shows, "" where it shows none.
std::string SymbolShown(const GameGrid& grid, CellPos pos) {
    const GridCell* view = grid.CellView(pos);
    if (view == nullptr || !view->symbol) return "missing view";
    const Engine::Image& image = *view->symbol;
    return image.gameObject().activeSelf() ? image.sprite : "";
}

TEST_F(GameGridTest, TheLineSymbolsSwitchRedrawsTheBoardAtOnce) {
    GameObject::Create("SaveManager").AddComponent<Hollowpine::SaveManager>();
    auto& settings =
        GameObject::Create("DisplaySettings").AddComponent<Hollowpine::DisplaySettings>();
    // SetUp ran Initialize before the display settings existed. Running it again lets the grid
    // find them; without it the switch would not be expected to reach the board.
    grid->Initialize();
    grid->SetupLevel(LoadLevel("five_by_five"), std::make_shared<LevelSaveData>());
    EXPECT_EQ(SymbolShown(*grid, {0, 0}), "") << "off until the player turns it on";

    settings.SetLineSymbols(true);
    // Line 0 of two colours takes symbol 0, line 1 symbol 1, line 2 symbol 0 again, with its
    // colour.
    EXPECT_EQ(SymbolShown(*grid, {0, 0}), "symbol/0");
    EXPECT_EQ(SymbolShown(*grid, {2, 2}), "symbol/0");
    EXPECT_EQ(SymbolShown(*grid, {0, 3}), "symbol/1");
    EXPECT_EQ(SymbolShown(*grid, {1, 3}), "symbol/0");
    EXPECT_EQ(SymbolShown(*grid, {0, 1}), "") << "no line there yet";
    // The path has five cells, index 0 to 4. Besides the ends, index 3 at (1,2) carries the symbol
    // and index 1 at (0,1) does not, so a path cell does not get one merely by being covered.
    Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(SymbolShown(*grid, {1, 2}), "symbol/0") << "the third cell of the path";
    EXPECT_EQ(SymbolShown(*grid, {0, 1}), "");

    settings.SetLineSymbols(false);
    // One end of the drawn line, its path cell with a symbol, and an end of another line: all
    // three kinds of place must be cleared.
    for (CellPos pos : {CellPos(0, 0), CellPos(1, 2), CellPos(0, 3)})
        EXPECT_EQ(SymbolShown(*grid, pos), "") << pos.ToString();
}

/// What every cell's view shows, row by row.
std::vector<GridCellPicture> ViewPictures(const GameGrid& grid) {
    std::vector<GridCellPicture> pictures;
    for (int r = 0; r < grid.Model().Rows(); ++r)
        for (int c = 0; c < grid.Model().Cols(); ++c)
            pictures.push_back(grid.CellView({r, c})->Shown());
    return pictures;
}

// What the model would have the views show, in the same order as ViewPictures. The two lists are
// equal when the views show the player's board and differ while a replay is painted over it.
std::vector<GridCellPicture> ModelPictures(const GameGrid& grid) {
    std::vector<GridCellPicture> pictures;
    for (const auto& row : grid.Model().Grid())
        for (const Cell& cell : row)
            pictures.push_back(cell.gridCell);
    return pictures;
}

class SolutionOnTheBoardTest : public GameGridTest {
protected:
    // Draws each solution line through real pointer gestures, so the board ends up solved just as
    // a player would solve it. The fatal check leaves only this helper; the calling test carries
    // on after a failure.
    void Solve() {
        grid->SetupLevel(LoadLevel("five_by_five"), snapshot);
        for (const PositionList& line : grid->Model().CurrentLevelData()->LinePositions()) {
            Down(line.front());
            for (std::size_t i = 1; i < line.size(); ++i)
                Move(line[i]);
            Up(line.back());
        }
        ASSERT_EQ(completions.size(), 1u);
    }

    // Converts seconds to frames at 60 per second and rounds up, so a fraction of a frame still
    // counts: 0.51 seconds is 30.6 and becomes 31 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }

    // Kept by the fixture so that a test can serialise the save data after playing and see whether
    // anything has written to it.
    std::shared_ptr<LevelSaveData> snapshot = std::make_shared<LevelSaveData>();
    int ended = 0;
};

TEST_F(SolutionOnTheBoardTest, OnlyASolvedBoardShowsItsSolution) {
    grid->SetupLevel(LoadLevel("five_by_five"), snapshot);
    Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}});
    LinkwellTest::LogCapture log;
    // One line of five is joined, so the request is refused: it returns false and logs, and the
    // callback is dropped rather than called. The ten frames below give a replay started by
    // mistake time to show itself.
    EXPECT_FALSE(grid->ShowSolution([this] { ++ended; }));
    EXPECT_FALSE(grid->IsShowingSolution());
    EXPECT_EQ(log.Count("[GameGrid] The solution is shown only on a solved board"), 1);
    Frames(10);
    EXPECT_EQ(ViewPictures(*grid), ModelPictures(*grid));
    EXPECT_EQ(ended, 0);
}

TEST_F(SolutionOnTheBoardTest, TheReplayRunsOverTheViewsAndEndsOnThePlayersBoard) {
    Solve();
    // The player's lines, the moves label and the serialised save are kept from before the replay.
    // All three must be the same afterwards, since the replay may touch the views but not the
    // game.
    const PositionLists player = grid->Model().GetPlacedLineSegmentCellPositions();
    const std::string moves = grid->moveAmountText->text;
    const std::string saved = Hollowpine::Utilities::ConvertToJsonString(snapshot->Save(), false);
    ASSERT_TRUE(grid->ShowSolution([this] { ++ended; }));
    EXPECT_FALSE(grid->ShowSolution()) << "one replay at a time";

    // Read while the replay is running, because the wait further down needs the length after time
    // has already passed.
    const float duration = grid->Replay()->Duration();
    Seconds(grid->Replay()->LineStart(2));
    EXPECT_NE(ViewPictures(*grid), ModelPictures(*grid)) << "the views show the replay";
    EXPECT_EQ(ViewPictures(*grid)[std::size_t(3 * 5 + 1)].piece, std::nullopt)
        << "the path cell of line 4 is not there yet";
    // A gesture meanwhile draws nothing.
    Draw({{1, 3}, {1, 2}});
    EXPECT_EQ(grid->Model().GetPlacedLineSegmentCellPositions(), player);

    // Waits for the full length on top of the time already passed, so the replay is over whatever
    // part of it had run.
    Seconds(duration);
    EXPECT_FALSE(grid->IsShowingSolution());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ViewPictures(*grid), ModelPictures(*grid));
    EXPECT_EQ(grid->Model().GetPlacedLineSegmentCellPositions(), player);
    EXPECT_EQ(grid->moveAmountText->text, moves);
    EXPECT_EQ(Hollowpine::Utilities::ConvertToJsonString(snapshot->Save(), false), saved);
    // Still the one completion from Solve: neither the replay nor its end reports the level as
    // solved again.
    EXPECT_EQ(completions.size(), 1u);

    // The board is the player's again: drawing works as before.
    Draw({{1, 3}, {1, 2}});
    EXPECT_NE(grid->Model().GetPlacedLineSegmentCellPositions(), player);
}

TEST_F(SolutionOnTheBoardTest, EndingTheReplayEarlyShowsThePlayersBoardAtOnce) {
    Solve();
    ASSERT_TRUE(grid->ShowSolution([this] { ++ended; }));
    Seconds(1.0f);
    ASSERT_NE(ViewPictures(*grid), ModelPictures(*grid));
    // No frame runs between this call and the checks, so both the callback and the return to the
    // player's board must happen inside it. The second call finds no replay and must not call back
    // again.
    grid->EndSolution();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ViewPictures(*grid), ModelPictures(*grid));
    grid->EndSolution();
    Frames(5);
    EXPECT_EQ(ended, 1) << "once";

    // Another level set up during a replay ends it first.
    ASSERT_TRUE(grid->ShowSolution([this] { ++ended; }));
    grid->SetupLevel(LoadLevel("example_2x3"), std::make_shared<LevelSaveData>());
    // The callback has run by the time SetupLevel returns, and the views already show the new
    // level, not remains of the replay.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(ViewPictures(*grid), ModelPictures(*grid));
}

}  // namespace
}  // namespace BoardTest

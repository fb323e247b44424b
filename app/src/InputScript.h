#pragma once
// Input scripts (--script FILE): one command a line, played into the running game, so that a run
// can be repeated exactly, headless or in the window.
//
//   wait SECONDS               hold the script for that many seconds of the game's unscaled time
//   down X Y [ID]              press pointer ID (0 by default) at X, Y
//   move X Y [ID]              move a pressed pointer
//   up [ID]                    release it where it last was
//   tap X Y                    press and, one frame later, release pointer 0
//   drag X1 Y1 X2 Y2 SECONDS   press at the first point, move there to the second over the
//                              seconds given (a step every frame), release
//   wheel X Y DY               turn the mouse wheel DY notches with the mouse at X, Y (positive:
//                              away from the player, towards the top of a list; fractions are a
//                              touchpad's small steps)
//   press NAME [N]             tap the middle of the object of that name that is active and takes
//                              input (the first one depth first, or the Nth from 1); the script
//                              stops there when there is none
//   path R,C R,C ...           press on the board's cell at row R, column C, move through the
//                              cells given, a cell a frame, and release (a drawn line); the
//                              script stops there when the board has no such cell
//   back                       the device back key
//   pause | resume             the application goes to the background / comes back
//   screenshot FILE            write the frame about to be shown as a PNG
//   quit                       end the run the way the application quits
//
// Coordinates are display pixels from the top-left corner. Blank lines and lines starting with
// '#' are skipped. A bad line is an error that names the file and the line.
//
// Each input command takes one frame (the events reach the game in the next frame's input
// phase); screenshot and quit take none. While the game shows its loader, no command starts.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace Linkwell {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Press,
        Path,
        Wheel,
        Back,
        Pause,
        Resume,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Wait;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    double seconds = 0;
    /// Wheel notches (wheel).
    float notches = 0;
    int pointer = 0;
    /// The screenshot's file (screenshot), or the object's name (press).
    std::string file;
    /// Which of the objects of that name (press), from 1.
    int nth = 1;
    /// The cells of a path: row, column.
    std::vector<std::pair<int, int>> cells;
    /// The line of the script it came from (1-based).
    int line = 0;
};

struct InputScript {
    std::vector<ScriptCommand> commands;

    /// Parses a script; `name` is how errors name it ("demo.txt:3: ...").
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    /// Reads and parses a script file (at most kMaxScriptBytes; see FileArguments.h).
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

/// Plays a script into a backend. Step() runs once a frame, after the frame's end.
class ScriptPlayer {
public:
    struct Sink {
        /// Delivers an event to the backend (it reaches the game in the next frame).
        std::function<void(const Engine::BackendEvent&)> inject;
        /// Asks for the frame about to be presented to be written to a file.
        std::function<void(const std::string& path)> screenshot;
        /// The display height in pixels (scripts count y from the top).
        std::function<int()> displayHeight;
        /// The game's unscaled time in seconds.
        std::function<double()> now;
        /// Where an object (press) or a board cell (path) is now, in display pixels from the
        /// top-left corner; none when there is no such thing.
        std::function<std::optional<Engine::Vector2>(const std::string& name, int nth)> locate;
        std::function<std::optional<Engine::Vector2>(int row, int col)> locateCell;
        /// The game shows its loader (work off the main thread, such as a board being made):
        /// the script holds, as a player would, until it is gone.
        std::function<bool()> gameBusy;
    };

    ScriptPlayer(InputScript script, Sink sink);

    void Step();
    bool finished() const { return next_ >= script_.commands.size() && !busy(); }
    /// A quit command has run.
    bool quitRequested() const { return quit_; }
    /// A press or a path found nothing to aim at: the script stopped there (logged).
    bool failed() const { return failed_; }

private:
    bool busy() const { return waiting_ || tapUp_ || dragging_ || pathNext_ > 0; }
    void Fail(const ScriptCommand& c, const std::string& why);
    void Pointer(Engine::PointerEvent::Type type, int id, float x, float y,
                 Engine::Vector2 scrollDelta = {});
    void Event(Engine::BackendEvent::Kind kind);

    InputScript script_;
    Sink sink_;
    size_t next_ = 0;
    bool waiting_ = false;
    double waitUntil_ = 0;
    bool tapUp_ = false;
    bool dragging_ = false;
    ScriptCommand drag_;
    double dragStart_ = 0;
    bool quit_ = false;
    bool failed_ = false;
    /// The path being drawn, and its next cell (0: none is being drawn).
    std::vector<Engine::Vector2> path_;
    size_t pathNext_ = 0;
    struct Known {
        int id;
        float x, y;
    };
    std::vector<Known> positions_;
};

}  // namespace Linkwell

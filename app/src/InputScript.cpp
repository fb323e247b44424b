/*
 * Reads a script of pointer, button and application commands, one to a line, and plays it into the
 * running app as backend events. InputScript::Parse checks the lines against a table of forms and
 * gives up at the first error, so a parsed script has valid argument counts and numbers; whether a
 * named object or a cell exists shows only in play. ScriptPlayer::Step is meant to be called once
 * a frame: it first carries on a path, tap, drag or wait in progress, then takes commands until
 * one uses up the call. Clock, display height, lookups and event delivery come from the Sink,
 * whose functions may be left empty.
 */
#include "InputScript.h"

#include "FileArguments.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Log.h"

namespace Linkwell {
namespace {

// True only when the whole token is a finite number: "12px" leaves characters over, and "nan",
// "inf" or an overflowing "1e999" fail the last test. `out` may have changed even when the result
// is false.
bool Number(const std::string& token, double& out) {
    if (token.empty()) return false;
    char* end = nullptr;
    out = std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size() && std::isfinite(out);
}

// The range is tested on the double, before the cast, because converting a value that int cannot
// hold is undefined. "1.5", "-1" and "64" are refused and leave `out` alone.
bool PointerId(const std::string& token, int& out) {
    double v = 0;
    if (!Number(token, v) || v != std::floor(v) || v < 0 || v > 63) return false;
    out = static_cast<int>(v);
    return true;
}

// The argument counts leave out the command word itself; `usage` is quoted in error messages.
struct Form {
    const char* name;
    ScriptCommand::Kind kind;
    int minArgs;
    int maxArgs;
    const char* usage;
};

// A new command needs a row here, a case in Parse if it takes arguments, and a case in
// ScriptPlayer::Step, where a kind without a case is passed over silently.
const Form kForms[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, 1, "wait SECONDS"},
    {"down", ScriptCommand::Kind::Down, 2, 3, "down X Y [ID]"},
    {"move", ScriptCommand::Kind::Move, 2, 3, "move X Y [ID]"},
    {"up", ScriptCommand::Kind::Up, 0, 1, "up [ID]"},
    {"tap", ScriptCommand::Kind::Tap, 2, 2, "tap X Y"},
    {"drag", ScriptCommand::Kind::Drag, 5, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"wheel", ScriptCommand::Kind::Wheel, 3, 3, "wheel X Y DY"},
    {"press", ScriptCommand::Kind::Press, 1, 2, "press NAME [N]"},
    {"path", ScriptCommand::Kind::Path, 1, 1024, "path R,C R,C ..."},
    {"back", ScriptCommand::Kind::Back, 0, 0, "back"},
    {"pause", ScriptCommand::Kind::Pause, 0, 0, "pause"},
    {"resume", ScriptCommand::Kind::Resume, 0, 0, "resume"},
    {"screenshot", ScriptCommand::Kind::Screenshot, 1, 1, "screenshot FILE"},
    {"quit", ScriptCommand::Kind::Quit, 0, 0, "quit"},
};

}  // namespace

// One bad line rejects the whole script, with an error such as "demo.txt:3: unknown command
// 'jump'". An empty text gives a script without commands.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;)
            tokens.push_back(w);
        // Extraction with >> yields no empty words, so tokens[0][0] exists. A '#' starts a comment
        // only at the beginning of a line's first word; after a command it counts as an argument.
        if (tokens.empty() || tokens[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        const Form* form = nullptr;
        for (const Form& f : kForms)
            if (tokens[0] == f.name) form = &f;
        if (!form) return fail("unknown command '" + tokens[0] + "'");
        int args = static_cast<int>(tokens.size()) - 1;
        // Past this check the required tokens exist, so the cases below test `args` only before
        // they read an optional one.
        if (args < form->minArgs || args > form->maxArgs)
            return fail(std::string("'") + form->name + "' is written " + form->usage);

        ScriptCommand c;
        c.kind = form->kind;
        c.line = lineNo;
        auto num = [&](int index, double& out) {
            return Number(tokens[static_cast<size_t>(index)], out);
        };
        double a = 0, b = 0, d = 0, e = 0, s = 0;
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                if (!num(1, s) || s < 0)
                    return fail("'wait' wants a number of seconds (0 or more), got '" + tokens[1] +
                                "'");
                c.seconds = s;
                break;
            case ScriptCommand::Kind::Down:
            case ScriptCommand::Kind::Move:
            case ScriptCommand::Kind::Tap:
                if (!num(1, a) || !num(2, b))
                    return fail(std::string("'") + form->name +
                                "' wants pixel coordinates: " + form->usage);
                c.x = static_cast<float>(a);
                c.y = static_cast<float>(b);
                // Only "down" and "move" can have a third argument, as the table limits "tap" to
                // two. Without it the command keeps its default pointer.
                if (args == 3 && !PointerId(tokens[3], c.pointer))
                    return fail("pointer id must be a whole number from 0 to 63, got '" +
                                tokens[3] + "'");
                break;
            case ScriptCommand::Kind::Up:
                if (args == 1 && !PointerId(tokens[1], c.pointer))
                    return fail("pointer id must be a whole number from 0 to 63, got '" +
                                tokens[1] + "'");
                break;
            case ScriptCommand::Kind::Drag:
                if (!num(1, a) || !num(2, b) || !num(3, d) || !num(4, e))
                    return fail(std::string("'drag' wants pixel coordinates: ") + form->usage);
                if (!num(5, s) || s < 0)
                    return fail("'drag' wants a number of seconds (0 or more), got '" + tokens[5] +
                                "'");
                c.x = static_cast<float>(a);
                c.y = static_cast<float>(b);
                c.x2 = static_cast<float>(d);
                c.y2 = static_cast<float>(e);
                c.seconds = s;
                break;
            case ScriptCommand::Kind::Wheel:
                if (!num(1, a) || !num(2, b))
                    return fail(std::string("'wheel' wants pixel coordinates: ") + form->usage);
                if (!num(3, d) || d == 0)
                    return fail("'wheel' wants a number of notches other than 0, got '" +
                                tokens[3] + "'");
                c.x = static_cast<float>(a);
                c.y = static_cast<float>(b);
                c.notches = static_cast<float>(d);
                break;
            case ScriptCommand::Kind::Screenshot:
                c.file = tokens[1];
                break;
            // `file` carries the object's name for this command, and Step reads it back from
            // there. Lines are split at white space, so the name has to be a single word.
            case ScriptCommand::Kind::Press:
                c.file = tokens[1];
                if (args == 2 && (!num(2, a) || a < 1 || a != std::floor(a) || a > 4096))
                    return fail("'press' wants which one as a whole number from 1, got '" +
                                tokens[2] + "'");
                if (args == 2) c.nth = static_cast<int>(a);
                break;
            case ScriptCommand::Kind::Path:
                for (size_t i = 1; i < tokens.size(); ++i) {
                    const std::string& cell = tokens[i];
                    // Split at the first comma: "2,3" is row 2, column 3, while "2," leaves an
                    // empty column and "2,3,4" leaves "3,4", and both are refused. Rows and
                    // columns count from 0 to 4096 here; the board's real size matters only when
                    // the path is played.
                    const size_t comma = cell.find(',');
                    double r = -1, col = -1;
                    if (comma == std::string::npos || !Number(cell.substr(0, comma), r) ||
                        !Number(cell.substr(comma + 1), col) || r < 0 || col < 0 ||
                        r != std::floor(r) || col != std::floor(col) || r > 4096 || col > 4096)
                        return fail("'path' wants cells as ROW,COLUMN whole numbers, got '" + cell +
                                    "'");
                    c.cells.emplace_back(static_cast<int>(r), static_cast<int>(col));
                }
                break;
            default:
                break;
        }
        script.commands.push_back(c);
    }
    return script;
}

// The path doubles as the script's name, so parse errors begin with the file and the line number.
std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    auto text = ReadFileArgument(path, "script", kMaxScriptBytes, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, error);
}

ScriptPlayer::ScriptPlayer(InputScript script, Sink sink)
    : script_(std::move(script)), sink_(std::move(sink)) {}

// Sends one pointer event and remembers where that pointer is. An Up for a known id ignores the x
// and y passed in and lifts the pointer where it last was, which is why the callers pass 0, 0.
// Entries stay after an Up, so a later Up without a new Down reuses the old position.
void ScriptPlayer::Pointer(Engine::PointerEvent::Type type, int id, float x, float y,
                           Engine::Vector2 scrollDelta) {
    bool known = false;
    for (auto& k : positions_)
        if (k.id == id) {
            if (type == Engine::PointerEvent::Type::Up) {
                x = k.x;
                y = k.y;
            }
            k.x = x;
            k.y = y;
            known = true;
        }
    if (!known) positions_.push_back({id, x, y});
    Engine::BackendEvent e;
    e.kind = Engine::BackendEvent::Kind::Pointer;
    e.pointer.type = type;
    e.pointer.pointerId = id;
    int height = sink_.displayHeight ? sink_.displayHeight() : 0;
    // Scripts measure y downwards from the top, events upwards from the bottom: with a height of
    // 1000, a script y of 200 is sent as 800.
    e.pointer.position = {x, static_cast<float>(height) - y};
    e.pointer.scrollDelta = scrollDelta;
    if (sink_.inject) sink_.inject(e);
}

void ScriptPlayer::Event(Engine::BackendEvent::Kind kind) {
    Engine::BackendEvent e;
    e.kind = kind;
    if (sink_.inject) sink_.inject(e);
}

// Moving next_ to the end leaves Step nothing more to take. `c` may refer into script_.commands,
// since the list itself is not touched.
void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& why) {
    Engine::Log::Error("[Script] line " + std::to_string(c.line) + ": " + why +
                       "; the script stops here");
    failed_ = true;
    next_ = script_.commands.size();
}

void ScriptPlayer::Step() {
    using Kind = ScriptCommand::Kind;
    using Type = Engine::PointerEvent::Type;
    double now = sink_.now ? sink_.now() : 0.0;
    // pathNext_ is the index of the cell to visit next, and 0 means no path is running. Three
    // cells take four calls: Down on the first when the command is taken, a Move to the second, a
    // Move to the third, then the Up.
    if (pathNext_ > 0) {
        if (pathNext_ < path_.size()) {
            Pointer(Type::Move, 0, path_[pathNext_].x, path_[pathNext_].y);
            ++pathNext_;
        } else {
            Pointer(Type::Up, 0, 0, 0);
            pathNext_ = 0;
        }
        return;
    }
    // The release comes one call after the press, so the app has a frame with the pointer down.
    // Both "tap" and "press" end here.
    if (tapUp_) {
        tapUp_ = false;
        Pointer(Type::Up, 0, 0, 0);
        return;
    }
    if (dragging_) {
        // A drag of 0 seconds counts as complete, which avoids dividing by zero; it jumps to its
        // end on the call after the Down.
        double t = drag_.seconds > 0 ? (now - dragStart_) / drag_.seconds : 1.0;
        if (t >= 1.0) {
            dragging_ = false;
            // The last Move goes to the exact end point however late the frame comes, and the Up
            // then lifts there.
            Pointer(Type::Move, 0, drag_.x2, drag_.y2);
            Pointer(Type::Up, 0, 0, 0);
        } else {
            // Dragging x from 100 to 300 in 2 seconds, half a second in: t is 0.25 and x is 100 +
            // 200 * 0.25 = 150.
            auto k = static_cast<float>(t);
            Pointer(Type::Move, 0, drag_.x + (drag_.x2 - drag_.x) * k,
                    drag_.y + (drag_.y2 - drag_.y) * k);
        }
        return;
    }
    if (waiting_) {
        // A hair of slack so that "wait 0.5" at 60 frames a second is 30 frames, not 31.
        if (now + 1e-9 < waitUntil_) return;
        // No return here: the command after a wait is taken in the same call in which the wait
        // runs out.
        waiting_ = false;
    }
    // A busy game holds back new commands only. The gestures and waits above have been dealt with
    // by now, so a wait keeps running down while the game is busy.
    if (sink_.gameBusy && sink_.gameBusy()) return;
    // Cases that `continue` take no frame of their own, as with a wait of 0 and a screenshot;
    // those that return leave the next command to a later call.
    while (next_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[next_++];
        switch (c.kind) {
            case Kind::Wait:
                if (c.seconds <= 0) continue;
                waiting_ = true;
                waitUntil_ = now + c.seconds;
                return;
            case Kind::Down:
                Pointer(Type::Down, c.pointer, c.x, c.y);
                return;
            case Kind::Move:
                Pointer(Type::Move, c.pointer, c.x, c.y);
                return;
            case Kind::Up:
                Pointer(Type::Up, c.pointer, 0, 0);
                return;
            case Kind::Tap:
                Pointer(Type::Down, 0, c.x, c.y);
                tapUp_ = true;
                return;
            case Kind::Drag:
                Pointer(Type::Down, 0, c.x, c.y);
                dragging_ = true;
                drag_ = c;
                dragStart_ = now;
                return;
            case Kind::Wheel:
                Pointer(Type::Scroll, 0, c.x, c.y, {0, c.notches});
                return;
            case Kind::Press: {
                // The object is looked up when the command is played, so it may appear after the
                // script has started. The point must be in the script's top-down pixels, because
                // Pointer flips y.
                std::optional<Engine::Vector2> at =
                    sink_.locate ? sink_.locate(c.file, c.nth) : std::nullopt;
                if (!at)
                    return Fail(c, (c.nth > 1 ? "no object " + std::to_string(c.nth) + " named '"
                                              : "nothing named '") +
                                       c.file + "' to press");
                Pointer(Type::Down, 0, at->x, at->y);
                tapUp_ = true;
                return;
            }
            case Kind::Path: {
                // All cells are located before the pointer goes down, so a path with a cell the
                // board lacks fails without having touched the board. pathNext_ is still 0 then,
                // and the half-filled path_ is never played.
                path_.clear();
                for (const auto& [row, col] : c.cells) {
                    std::optional<Engine::Vector2> at =
                        sink_.locateCell ? sink_.locateCell(row, col) : std::nullopt;
                    if (!at)
                        return Fail(c, "the board has no cell " + std::to_string(row) + "," +
                                           std::to_string(col));
                    path_.push_back(*at);
                }
                // The table asks for at least one cell, so path_[0] exists; a path of one cell is
                // pressed here and released on the next call.
                Pointer(Type::Down, 0, path_[0].x, path_[0].y);
                pathNext_ = 1;
                return;
            }
            case Kind::Back:
                Event(Engine::BackendEvent::Kind::Back);
                return;
            case Kind::Pause:
                Event(Engine::BackendEvent::Kind::Pause);
                return;
            case Kind::Resume:
                Event(Engine::BackendEvent::Kind::Resume);
                return;
            case Kind::Screenshot:
                if (sink_.screenshot) sink_.screenshot(c.file);
                continue;
            case Kind::Quit:
                Event(Engine::BackendEvent::Kind::Quit);
                quit_ = true;
                // Commands after "quit" are dropped, even if Step is called again before the app
                // closes.
                next_ = script_.commands.size();
                return;
        }
    }
}

}  // namespace Linkwell

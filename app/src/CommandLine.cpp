/*
 * Turns the program's arguments into a CommandLine, or into an error text and no result.
 * ParseCommandLine walks the arguments once, and small parsers check the form and range of sizes,
 * insets and level choices as they come. Rules that involve several options are checked after the
 * walk, so the order of the options does not matter. An option given twice keeps its last value.
 * SafeAreaOf later turns the accepted insets into a rectangle.
 */
#include "CommandLine.h"

#include <charconv>

#include "DialogDemo.h"
#include "progression/daily/DailyDate.h"

namespace Linkwell {
namespace {

// Succeeds only if the whole text is one decimal number: "12px", an empty text, a leading plus or
// blank, and a value too big for long long all fail. A minus sign is accepted, so callers check
// the range themselves. `out` may have been written even on failure, as "12px" leaves 12 in it.
bool ParseNumber(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// "1920x1080" splits at the first lower-case x into 1920 and 1080. With a second x, as in
// "10x20x30", the rest "20x30" is no number and the text is refused. The outputs are written only
// when both sides are between 1 and 16384.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseNumber(text.substr(0, x), a) || !ParseNumber(text.substr(x + 1), b)) return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// "L,T,R,B": four whole numbers of pixels, none negative.
bool ParseInsets(const std::string& text, std::array<int, 4>& out) {
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma and the fourth takes all that is left. "0,90,0"
        // fails for want of a third comma, and "0,90,0,60,5" because "60,5" is no number. On
        // failure `out` may be partly filled.
        size_t end = i < 3 ? text.find(',', start) : text.size();
        if (end == std::string::npos) return false;
        long long n = 0;
        if (!ParseNumber(text.substr(start, end - start), n) || n < 0 || n > 16384) return false;
        out[static_cast<size_t>(i)] = static_cast<int>(n);
        start = end + 1;
    }
    return true;
}

// "PACK:N": a pack id (no blank, no colon) and a level number from 1.
bool ParseLevel(const std::string& text, LevelChoice& out) {
    // Splitting at the last colon leaves any earlier one in the pack's part, where the search
    // below refuses it: "a:b:3" gives "a:b" and fails. Whether the pack exists is not checked
    // here.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string pack = text.substr(0, colon);
    if (pack.find_first_of(" \t:") != std::string::npos) return false;
    long long n = 0;
    if (!ParseNumber(text.substr(colon + 1), n) || n < 1 || n > 1000000) return false;
    out.packId = pack;
    out.number = static_cast<int>(n);
    return true;
}

}  // namespace

// The insets come as left, top, right, bottom, but the rectangle starts at the bottom left with y
// up, so its y is the bottom inset. A display of 1080x1920 with insets 0,90,0,60 gives x 0, y 60,
// width 1080, height 1770. Without insets it is the whole display.
Engine::Rect SafeAreaOf(const CommandLine& cl) {
    const float w = static_cast<float>(cl.width), h = static_cast<float>(cl.height);
    if (!cl.safeArea) return {0, 0, w, h};
    const auto& [left, top, right, bottom] = *cl.safeArea;
    return {static_cast<float>(left), static_cast<float>(bottom),
            w - static_cast<float>(left + right), h - static_cast<float>(top + bottom)};
}

std::string Usage() {
    return "usage: linkwell [options]\n"
           "  --headless           run without a window or sound card\n"
           "  --data-dir DIR       where the save file and preferences live\n"
           "  --assets DIR         the game's assets folder\n"
           "  --size WxH           display size in pixels\n"
           "  --dpi N              display dots per inch\n"
           "  --safe-area L,T,R,B  headless: pixels a notch or home bar takes at each edge\n"
           "  --frames N           run N frames, then quit as the application does\n"
           "  --screenshot FILE    write a PNG of the last frame\n"
           "  --script FILE        play an input script\n"
           "  --lang NAME          force the display language\n"
           "  --board FILE         open a level file on the board\n"
           "  --gallery            show the gallery of artwork, texts and sounds\n"
           "  --level PACK:N       start level N (from 1) of a pack of the catalogue\n"
           "  --daily YYYY-MM-DD   start that day's daily puzzle\n"
           "  --analytics-debug    list the analytics events sent, on screen\n"
           "  --dialog NAME        show a native dialog: alert, toast or rate\n"
           "  --frame-log          log how the window's frames keep time\n";
}

// Every failure fills `error` and returns nullopt; on success `error` is left as it was.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` onto it, so the loop goes on
        // after the value. The argument is taken as it is, even if it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--gallery") {
            cl.gallery = true;
        } else if (a == "--analytics-debug") {
            cl.analyticsDebug = true;
        } else if (a == "--frame-log") {
            cl.frameLog = true;
        } else if (a == "--dialog") {
            if (!value(v)) return std::nullopt;
            if (!IsDialogDemo(v)) {
                error = "option --dialog wants alert, toast or rate, got '" + v + "'";
                return std::nullopt;
            }
            cl.dialog = v;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--data-dir" || a == "--assets" || a == "--screenshot" || a == "--script" ||
                   a == "--lang" || a == "--board") {
            if (!value(v)) return std::nullopt;
            if (a == "--data-dir") cl.dataDir = v;
            if (a == "--assets") cl.assetsDir = v;
            if (a == "--screenshot") cl.screenshot = v;
            if (a == "--script") cl.script = v;
            if (a == "--lang") cl.lang = v;
            if (a == "--board") cl.board = v;
        } else if (a == "--level") {
            if (!value(v)) return std::nullopt;
            LevelChoice level;
            if (!ParseLevel(v, level)) {
                error = "option --level wants PACK:N (N from 1), got '" + v + "'";
                return std::nullopt;
            }
            cl.level = level;
        } else if (a == "--daily") {
            if (!value(v)) return std::nullopt;
            // Parse serves only as a check here; the text itself is what is kept.
            if (!Hollowpine::Linkwell::DailyDate::Parse(v)) {
                error = "option --daily wants a day YYYY-MM-DD from 2000 on, got '" + v + "'";
                return std::nullopt;
            }
            cl.daily = v;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, cl.width, cl.height)) {
                error = "option --size wants WxH in pixels, got '" + v + "'";
                return std::nullopt;
            }
            // Lets a size that was asked for be told from the default one, even when the numbers
            // are equal.
            cl.sizeGiven = true;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            std::array<int, 4> insets{};
            if (!ParseInsets(v, insets)) {
                error = "option --safe-area wants L,T,R,B in pixels, got '" + v + "'";
                return std::nullopt;
            }
            cl.safeArea = insets;
        } else if (a == "--dpi" || a == "--frames") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                error = "option " + a + " wants a positive whole number, got '" + v + "'";
                return std::nullopt;
            }
            if (a == "--dpi") cl.dpi = static_cast<float>(n);
            if (a == "--frames") cl.frames = n;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (cl.level && (cl.board || cl.gallery)) {
        error = std::string("options --level and ") + (cl.board ? "--board" : "--gallery") +
                " cannot be used together";
        return std::nullopt;
    }
    if (cl.daily && (cl.level || cl.board || cl.gallery)) {
        // Names just one of the options in conflict: with --board and --gallery both given, the
        // message speaks of --board.
        error = std::string("options --daily and ") +
                (cl.level   ? "--level"
                 : cl.board ? "--board"
                            : "--gallery") +
                " cannot be used together";
        return std::nullopt;
    }
    // Has to wait for the end of the loop, since --size may come after --safe-area. At least one
    // pixel must remain each way: on a width of 1080, insets of 540 left and 540 right are
    // refused. ParseInsets limits each number to 16384, so the sums cannot overflow.
    if (cl.safeArea) {
        const auto& [left, top, right, bottom] = *cl.safeArea;
        if (left + right >= cl.width || top + bottom >= cl.height) {
            error = "option --safe-area leaves nothing of the display";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace Linkwell

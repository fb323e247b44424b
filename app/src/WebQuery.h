#pragma once
// What the page's address asks of the web build, in place of a command line:
//   board=levels/<pack>/<n>.txt   a level file of the game's own assets on the board (--board)
//   level=PACK:N                  the game starts level N of the pack (--level)
//   lang=de-DE or lang=German     the display language (--lang); otherwise the browser's
//   analytics-debug               the on-screen list of analytics events (--analytics-debug)
//   dialog=alert|toast|rate       a native dialog (--dialog)
//   loopback-only                 no request leaves this machine (tests; as LINKWELL_LOOPBACK_ONLY)
//   painter=2d or painter=webgl   draw with the canvas's 2D context, or with WebGL even where the
//                                 browser draws it in software (otherwise: WebGL on a graphics
//                                 card, else the 2D context)
// Values are URL-decoded. Keys the game does not know (a link's tracking tags) are left out.
// A board path must name a file inside the assets folder: an absolute path, "..", a backslash or
// an empty part is refused.

#include <optional>
#include <string>
#include <vector>

namespace Linkwell {

struct WebQuery {
    /// Command-line options for ParseCommandLine.
    std::vector<std::string> arguments;
    /// "auto" (the default), "2d" or "webgl".
    std::string painter = "auto";
    bool loopbackOnly = false;
    /// Keys that were left out.
    std::vector<std::string> ignored;
};

/// `query` is the address's search part, with or without its '?'. On a refused value returns
/// nothing and sets `error` to a message naming it.
std::optional<WebQuery> ParseWebQuery(const std::string& query, const std::string& assetsDirectory,
                                      std::string& error);

}  // namespace Linkwell

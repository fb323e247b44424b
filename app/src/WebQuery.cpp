/*
 * Turns the address's search part into command-line options, plus two settings that stay outside
 * them: the painter and the loopback flag. The text is split at '&' and '=' before anything is
 * decoded, so an encoded separator stays inside its value. Only the board path is checked strictly
 * here, and a bad one ends the parse; level, daily, lang and dialog values are passed on as text
 * for ParseCommandLine.
 */
#include "WebQuery.h"

#include <sstream>

namespace Linkwell {
namespace {

// Returns -1 for a character that is not a hex digit, which Decode uses to spot a broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%2F" becomes 2 * 16 + 15 = 47, a '/'. An escape that is cut short or has a wrong digit is kept
// as written, so "100%" stays "100%".
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

/// A relative path of plain parts: no root, no "..", no backslash, no empty part.
bool InsideAssets(const std::string& path) {
    // The path arrives decoded, so "%00" or "%5C" in the address shows up here as a real null
    // character or backslash.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    std::stringstream parts(path);
    std::string part;
    int count = 0;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return false;
        ++count;
    }
    // getline yields no empty last part for "levels/", so a trailing slash needs its own test.
    return count > 0 && path.back() != '/';
}

}  // namespace

std::optional<WebQuery> ParseWebQuery(const std::string& query, const std::string& assetsDirectory,
                                      std::string& error) {
    WebQuery result;
    std::string rest = !query.empty() && query.front() == '?' ? query.substr(1) : query;
    std::stringstream pairs(rest);
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // Without '=' the position is npos and the whole pair becomes the key. Only the first '='
        // splits; later ones belong to the value.
        const std::string key = Decode(pair.substr(0, equals));
        const bool hasValue = equals != std::string::npos;
        const std::string value = hasValue ? Decode(pair.substr(equals + 1)) : "";
        if (key == "board") {
            // A bare "board" has an empty value, so it is refused with an error and not just
            // ignored.
            if (!InsideAssets(value)) {
                error = "the address's board '" + value +
                        "' is not a level file of the game (levels/<pack>/<number>.txt)";
                return std::nullopt;
            }
            result.arguments.insert(result.arguments.end(),
                                    {"--board", assetsDirectory + "/" + value});
        } else if (key == "level" && hasValue) {
            result.arguments.insert(result.arguments.end(), {"--level", value});
        } else if (key == "daily" && hasValue) {
            // Checked as the command line's --daily is.
            result.arguments.insert(result.arguments.end(), {"--daily", value});
        } else if (key == "lang" && hasValue && !value.empty()) {
            // An empty "lang=" falls through to the ignored keys, so no --lang is passed and the
            // browser's language can still be used.
            result.arguments.insert(result.arguments.end(), {"--lang", value});
        } else if (key == "analytics-debug") {
            result.arguments.push_back("--analytics-debug");
        } else if (key == "dialog" && hasValue) {
            result.arguments.insert(result.arguments.end(), {"--dialog", value});
        } else if (key == "loopback-only") {
            result.loopbackOnly = true;
        } else if (key == "painter" && (value == "2d" || value == "webgl")) {
            result.painter = value;
        } else {
            // Known keys with a missing or unsupported value end up here too; an unknown painter,
            // for example, leaves the current choice in place.
            result.ignored.push_back(key);
        }
    }
    return result;
}

}  // namespace Linkwell

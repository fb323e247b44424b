/*
 * Holds helpers for time, arithmetic, file search, wildcard matching, delimited text and hashing
 * that keep no state between calls. Both file searches build on ListDirectory, which sorts its
 * entries because the filesystem promises no order, but they walk differently: FindFile goes depth
 * first and stops at the first hit, while GetFilesRecursively goes level by level and gathers the
 * matches. Wildcards are matched by whole UTF-8 characters and not by bytes.
 */
#include "framework/Utilities.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <numeric>
#include <system_error>

#include "Md5.h"

namespace Hollowpine {

namespace fs = std::filesystem;

namespace {

// The entries of one directory split into files and subdirectories, each sorted by name.
// Symbolic links to directories are left out, so a link loop cannot trap a search.
struct DirectoryListing {
    std::vector<fs::path> files;
    std::vector<fs::path> directories;
};

// Filesystem errors go into error codes and are not thrown: a directory that cannot be opened
// gives an empty listing, and an error midway keeps what was read so far.
DirectoryListing ListDirectory(const fs::path& directory) {
    DirectoryListing listing;
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    const fs::directory_iterator end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code statusError;
        // Asked separately, because is_directory follows links. A link to a regular file is still
        // listed.
        const bool isLink = entry.is_symlink(statusError);
        if (entry.is_directory(statusError)) {
            if (!isLink) listing.directories.push_back(entry.path());
        } else if (entry.is_regular_file(statusError)) {
            listing.files.push_back(entry.path());
        }
    }
    const auto byName = [](const fs::path& a, const fs::path& b) {
        return a.filename().native() < b.filename().native();
    };
    std::sort(listing.files.begin(), listing.files.end(), byName);
    std::sort(listing.directories.begin(), listing.directories.end(), byName);
    return listing;
}

// Splits UTF-8 text into its characters; a byte that does not start a well-formed sequence
// stands alone.
std::vector<std::string_view> SplitCharacters(std::string_view text) {
    // The pieces are views into text, so its characters must outlive them.
    std::vector<std::string_view> characters;
    characters.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // The first byte gives the length; C0, C1 and anything above F4 cannot start valid UTF-8
        // and keep length 1.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        }
        if (length > 1) {
            if (i + length > text.size()) {
                length = 1;
            } else {
                for (std::size_t k = 1; k < length; ++k) {
                    // Continuation bytes have the form 10xxxxxx. On a mismatch just the lead byte
                    // is taken, and the bytes after it are examined afresh.
                    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                        length = 1;
                        break;
                    }
                }
            }
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::optional<fs::path> FindFileIn(std::string_view fileName, const fs::path& directory) {
    const DirectoryListing listing = ListDirectory(directory);
    for (const fs::path& file : listing.files) {
        // Compares the name without its extension, so "data" finds data.json ahead of data.txt in
        // the same directory.
        if (file.stem().string() == fileName) return file;
    }
    for (const fs::path& subdirectory : listing.directories) {
        if (auto found = FindFileIn(fileName, subdirectory)) return found;
    }
    return std::nullopt;
}

}  // namespace

double Utilities::SystemTimeInMilliseconds() {
    // The system clock counts from 1 January 1970 00:00 UTC.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

int Utilities::GCD(int a, int b) {
    // Covers zero, negatives and 1: GCD(0, 5) is 1 here, whereas std::gcd would give 5.
    if (std::min(a, b) <= 1) return 1;
    const int divisor = std::gcd(a, b);
    return divisor > 1 ? divisor : 1;
}

Engine::Vector2 Utilities::Rotate(Engine::Vector2 v, float degrees) {
    // Degrees to radians. Turning (1, 0) by 90 gives about (0, 1).
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}

std::optional<fs::path> Utilities::FindFile(std::string_view fileName, const fs::path& directory) {
    return FindFileIn(fileName, directory);
}

std::vector<fs::path> Utilities::GetFilesRecursively(const fs::path& path,
                                                     std::string_view searchPattern) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (!fs::exists(path, ec)) return found;
    std::deque<fs::path> work{path};
    while (!work.empty()) {
        // The listing holds its own paths, so the front entry can be popped right after.
        const DirectoryListing listing = ListDirectory(work.front());
        work.pop_front();
        for (const fs::path& file : listing.files) {
            if (MatchesPattern(file.filename().string(), searchPattern)) found.push_back(file);
        }
        work.insert(work.end(), listing.directories.begin(), listing.directories.end());
    }
    return found;
}

bool Utilities::MatchesPattern(std::string_view fileName, std::string_view pattern) {
    const std::vector<std::string_view> name = SplitCharacters(fileName);
    const std::vector<std::string_view> pat = SplitCharacters(pattern);
    // Greedy matching that backs up to the last '*' on a mismatch.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        // A '*' in the pattern is kept out of the literal comparison, so it stays a wildcard even
        // when the name holds a '*' there.
        if (p < pat.size() && (pat[p] == "?" || (pat[p] != "*" && pat[p] == name[n]))) {
            ++n;
            ++p;
        } else if (p < pat.size() && pat[p] == "*") {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Lets the last '*' take one more character and retries: "*.png" against "a.png" first
            // fails on 'a', gives it to the star, then matches the rest.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (p < pat.size() && pat[p] == "*")
        ++p;
    return p == pat.size();
}

std::vector<std::vector<std::string>> Utilities::ParseCSVFile(std::string_view fileContents,
                                                              char delimiter) {
    // Quotes have no special meaning, and a carriage return before the newline stays in the last
    // field. Empty input gives one row with one empty field, and text ending in a newline gives
    // such a row at the end.
    std::vector<std::vector<std::string>> rows;
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = fileContents.find('\n', lineStart);
        const std::string_view line = fileContents.substr(
            lineStart,
            lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
        std::vector<std::string>& row = rows.emplace_back();
        std::size_t fieldStart = 0;
        while (true) {
            const std::size_t fieldEnd = line.find(delimiter, fieldStart);
            if (fieldEnd == std::string_view::npos) {
                row.emplace_back(line.substr(fieldStart));
                break;
            }
            // Empty fields are kept: "a,,b" split at commas gives three.
            row.emplace_back(line.substr(fieldStart, fieldEnd - fieldStart));
            fieldStart = fieldEnd + 1;
        }
        if (lineEnd == std::string_view::npos) break;
        lineStart = lineEnd + 1;
    }
    return rows;
}

std::string Utilities::CalculateMD5Hash(std::string_view input) {
    static constexpr char kHex[] = "0123456789abcdef";
    const Md5::Digest digest = Md5::Compute(input);
    std::string text;
    text.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        // High half first, so the byte 0x3C becomes "3c".
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0F]);
    }
    return text;
}

}  // namespace Hollowpine

/*
 * Writes and reads whole files, and turns a list of paths into an ordered list of level files.
 * FindLevelFiles has CollectLevelFiles gather the .txt files of each folder and sorts that
 * folder's share with NaturalLess, keeping the order of the paths themselves. What cannot be read
 * goes into a list of problems, and the search carries on.
 */
#include "levelgen/Files.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Hollowpine::Linkwell::LevelGen {

namespace fs = std::filesystem;

// Writes a temporary file beside the target and renames it over the target, so readers see the old
// content or the new, not half of it. The process id in the name keeps two running copies of the
// tool apart.
bool WriteFileAtomic(const fs::path& file, const std::string& content, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        // The inner scope closes the stream before the rename; flush comes before the test so that
        // buffered bytes count too.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // Build the message first, because remove overwrites ec.
        error = "cannot rename " + temp.string() + " to " + file.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool ReadFile(const fs::path& file, std::string& content) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    content = text.str();
    return static_cast<bool>(in) || in.eof();
}

// Compares digit runs by value and the rest by character, so 2.txt comes before 10.txt. Names that
// differ only in leading zeros, such as 02 and 2, rank as equal.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9';
        const bool db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9')
                ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9')
                ++ej;
            std::string na = a.substr(i, ei - i);
            std::string nb = b.substr(j, ej - j);
            // A run of zeros gives npos, which min turns into the full length, leaving an empty
            // string. With leading zeros gone, a longer run is a larger number, so no conversion
            // can overflow.
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

namespace {

std::string CannotRead(const std::error_code& ec) {
    return "cannot be read: " + ec.message();
}

// Level files under one folder, in no particular order.
void CollectLevelFiles(const fs::path& folder, std::vector<fs::path>& found,
                       std::vector<Problem>& problems) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        problems.push_back({folder, "folder " + CannotRead(ec)});
        return;
    }
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code entry;
        // Links are not followed here, so a linked folder is not entered and a loop of links
        // cannot recurse forever.
        const fs::file_status own = it->symlink_status(entry);
        if (entry) {
            problems.push_back({path, CannotRead(entry)});
            continue;
        }
        if (fs::is_directory(own)) {
            CollectLevelFiles(path, found, problems);
            continue;
        }
        if (path.extension() != ".txt") continue;
        // This status follows the link, so a .txt link to a regular file counts as a level.
        const fs::file_status target = it->status(entry);
        if (entry)
            problems.push_back({path, CannotRead(entry)});
        else if (!fs::is_regular_file(target))
            problems.push_back({path, "is not a file"});
        else
            found.push_back(path);
    }
    // A failed increment ends the loop with ec set; files gathered before it stay in found.
    if (ec) problems.push_back({folder, "folder " + CannotRead(ec)});
}

}  // namespace

std::vector<fs::path> FindLevelFiles(const std::vector<fs::path>& paths,
                                     std::vector<Problem>& problems) {
    std::vector<fs::path> files;
    for (const fs::path& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<fs::path> found;
            CollectLevelFiles(p, found, problems);
            std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
                return NaturalLess(a.generic_string(), b.generic_string());
            });
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::exists(p, ec)) {
            // A file named directly is taken whatever its extension.
            files.push_back(p);
        } else if (ec) {
            // exists clears ec for a path that is merely absent, so an error still set here has
            // another cause.
            problems.push_back({p, CannotRead(ec)});
        } else {
            problems.push_back({p, "no such file or folder"});
        }
    }
    return files;
}

}  // namespace Hollowpine::Linkwell::LevelGen

/*
 * Reads whole files, replaces them atomically and looks after the side files that this creates. A
 * write goes to a temporary beside the target, is flushed and then renamed over it, so a reader
 * finds either the old text or the new, not a mixture. A process that dies midway leaves its
 * temporary behind, and RemoveLeftoverTemporaries recognises such files by name and deletes them.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Engine::Files {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on the output stream only, so it comes back as an empty
    // string and not as nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

namespace {

// Takes the reason from errno, so callers that clean up first save it and put it back before
// calling.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Opens a temporary file of this write's own beside `path`, "<path>.tmp-<process>-<n>", created
// exclusively: two writes of the same file, in two threads or two processes, never share one.
int CreateTemporary(const std::string& path, std::string& temp) {
    static std::atomic<unsigned long> counter{0};
    const std::string stem = path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 64; ++attempt) {
        temp = stem + std::to_string(counter.fetch_add(1));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name that is already taken is worth another number; other errors go straight back
        // to the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// True for names CreateTemporary makes: "<name>.tmp-<digits>-<digits>".
bool IsTemporaryName(const std::string& name) {
    // The last mark counts: "a.tmp-1-2.tmp-31-7" leaves "31-7" as the rest. A mark at position 0
    // has no file name before it.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
    // Lets through one dash only, since a second one is not a digit: "31-7" matches, "31-7-2" does
    // not.
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    return true;
}

}  // namespace

bool WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    std::string temp;
    int fd = CreateTemporary(path, temp);
    if (fd < 0) return Fail(error, "cannot create " + temp);
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // An interrupted call wrote nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            return Fail(error, "cannot write " + temp);
        }
        // write may take fewer bytes than asked; the loop goes on from the first one left.
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The descriptor is closed whether or not the flush worked.
    int failure = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        ::unlink(temp.c_str());
        errno = failure;
        return Fail(error, "cannot flush " + temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, "cannot replace " + path);
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    // A path without a folder part syncs the current directory. Failure here is not reported,
    // because the new content is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string KeepAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string target = path + ".unreadable-" + stamp;
    // Two copies made within one second share a stamp, so "-1", "-2" and so on are tried until no
    // regular file has the name.
    for (int n = 1; Exists(target); ++n)
        target = path + ".unreadable-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::copy_file(path, target, ec);
    return ec ? std::string{} : target;
}

int RemoveLeftoverTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A temporary still being written looks the same as a leftover, so this must run while
        // nobody else writes in the folder.
        if (!it->is_regular_file(ec) || !IsTemporaryName(it->path().filename().string())) continue;
        if (fs::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the result.
    return fs::is_directory(path, ec);
}

}  // namespace Engine::Files

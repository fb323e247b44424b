/*
 * Checks the paths given on the command line and turns the first problem into a one-line message.
 * Level files go through the same bounded reader that is offered to other callers, and are then
 * parsed once to prove that they hold a board. Folder checks use the error-code forms of the
 * filesystem calls, so a failing call is reported instead of thrown.
 */
#include "FileArguments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "board/LevelData.h"
#include "engine/Log.h"

namespace Linkwell {
namespace {

std::string Reason(int error) {
    switch (error) {
        case ENOENT:
            return "there is no such file";
        case EACCES:
            return "permission denied";
        case EISDIR:
            return "it is a folder";
        default:
            return std::strerror(error);
    }
}

// Whole megabytes, rounded down: 4194304 bytes give "4 MB", and a limit below 1048576 would read
// "0 MB".
std::string Megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

// A folder named by an option: it must be a folder; `create` makes a missing one.
bool CheckFolder(const std::string& path, const std::string& what, bool create,
                 std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return true;
    if (std::filesystem::exists(status)) {
        error = "the " + what + " " + path + " is not a folder";
        return false;
    }
    if (!create) {
        error = "the " + what + " " + path + " does not exist";
        return false;
    }
    // A false result alone is no failure: it also means that nothing had to be created, for
    // instance because the folder appeared in the meantime. Only the error code tells the two
    // apart.
    if (!std::filesystem::create_directories(path, ec) && ec) {
        error = "cannot create the " + what + " " + path + ": " + ec.message();
        return false;
    }
    return true;
}

bool CheckLevelFile(const std::string& path, std::string& error) {
    auto text = ReadFileArgument(path, "level file", kMaxLevelFileBytes, error);
    if (!text) return false;
    using Hollowpine::Linkwell::LevelData;
    using Hollowpine::Linkwell::LevelFile;
    LevelData level(LevelFile::FromText(path, std::move(*text)), "board", 0);
    std::optional<std::string> why;
    if (!level.Id()) {
        why = "it has no level id on its first line";
    } else {
        // The reader logs its own line for a bad body; here it is said once, in the message.
        Engine::Log::SetEchoToStderr(false);
        why = level.ParseError();
        // The echo must come back on whatever the parser found; a return placed between the two
        // switches would leave it off.
        Engine::Log::SetEchoToStderr(true);
        // A body can parse and still have no cells, so at least one row and one column are
        // required.
        if (!why && (level.GridRows() < 1 || level.GridCols() < 1)) why = "its board is empty";
    }
    if (!why) return true;
    error = "the level file " + path + " is not a level: " + *why;
    return false;
}

}  // namespace

std::optional<std::string> ReadFileArgument(const std::string& path, const std::string& what,
                                            std::size_t maxBytes, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "cannot read the " + what + " " + path + ": " + why;
        return std::nullopt;
    };
    // Non-blocking, so that a pipe nobody writes to is refused rather than waited on.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(Reason(errno));
    // Closes the descriptor on every way out below. A failure's reason is built from errno before
    // this runs, so closing cannot change the message.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asks about the open descriptor, not the path, so that the checks and the read concern the
    // same file even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(Reason(errno));
    if (S_ISDIR(info.st_mode)) return fail("it is a folder");
    if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
    // A file of exactly the limit passes: with 1048576 allowed, 1048577 bytes is the first size
    // refused.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return fail("it is larger than " + Megabytes(maxBytes));
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Reason(errno));
        // End of file. An empty file ends here at once and yields an empty string, which is a
        // success and not the empty optional.
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > maxBytes) return fail("it is larger than " + Megabytes(maxBytes));
    }
    return text;
}

// Stops at the first bad argument. The data folder comes first and may already have been created
// when a later argument is refused.
bool CheckFileArguments(const CommandLine& commandLine, std::string& error) {
    if (commandLine.dataDir && !CheckFolder(*commandLine.dataDir, "data folder", true, error))
        return false;
    if (commandLine.assetsDir &&
        !CheckFolder(*commandLine.assetsDir, "assets folder", false, error))
        return false;
    if (commandLine.screenshot) {
        std::error_code ec;
        if (std::filesystem::is_directory(*commandLine.screenshot, ec)) {
            error = "cannot write the screenshot " + *commandLine.screenshot + ": it is a folder";
            return false;
        }
    }
    if (commandLine.board && !CheckLevelFile(*commandLine.board, error)) return false;
    return true;
}

}  // namespace Linkwell

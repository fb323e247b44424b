// Two games on one data folder: the second one says so and leaves the folder alone, and the
// folder is free again as soon as the first one is gone, however it ended.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "RunBinary.h"
#include "engine/Files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using LinkwellTest::Binary;
using LinkwellTest::Quote;
using LinkwellTest::RunShell;

std::string Contents(const fs::path& path) {
    return Engine::Files::ReadAllText(path.string()).value_or("<none>");
}

// What the folder holds: each name with its contents and time of last change.
std::vector<std::string> Snapshot(const fs::path& folder) {
    std::vector<std::string> entries;
    for (auto& e : fs::directory_iterator(folder)) {
        std::ostringstream line;
        line << e.path().filename().string() << " "
             << e.last_write_time().time_since_epoch().count() << " "
             << (e.is_regular_file() ? Contents(e.path()) : "<folder>");
        entries.push_back(line.str());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The game running in the background until the test kills it.
class RunningGame {
public:
    RunningGame(const std::string& dataDir, const fs::path& log) : log_(log) {
        std::vector<std::string> args = {LINKWELL_BINARY, "--headless", "--frames",
                                         "100000000",     "--data-dir", dataDir};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningGame() { Kill(); }

    /// Waits until the game has drawn its first frame (it holds the folder from before that) and
    /// its ads have loaded, the last of its start-up to create files in the folder.
    bool WaitUntilPlaying() const {
        for (int i = 0; i < 600 && pid_ > 0; ++i) {
            const std::string log = Contents(log_);
            if (log.find("First frame presented") != std::string::npos &&
                log.find("Banner Loaded") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    /// Ends it the hard way, as a crash or a task manager would.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    fs::path log_;
    pid_t pid_ = -1;
};

TEST(SecondInstance, SaysTheGameIsRunningAndLeavesTheDataFolderAlone) {
    LinkwellTest::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const std::string save =
        R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})";
    std::ofstream(data / "save.json", std::ios::binary) << save;

    RunningGame first(data.string(), dir.path() / "first.log");
    ASSERT_TRUE(first.WaitUntilPlaying()) << Contents(dir.path() / "first.log");
    const std::vector<std::string> before = Snapshot(data);

    LinkwellTest::Result second =
        RunShell(Binary() + " --headless --frames 5 --data-dir " + Quote(data.string()));
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("Linkwell is already running with its data in " + data.string() +
                                 ". Close it before starting it again."),
              std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("Save file path"), std::string::npos)
        << "the second game must not start";
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_EQ(Contents(data / "save.json"), save);

    // Once the first game is gone, even killed, the folder is free again.
    first.Kill();
    LinkwellTest::Result third =
        RunShell(Binary() + " --headless --frames 3 --data-dir " + Quote(data.string()));
    EXPECT_EQ(third.exitCode, 0) << third.output;
    EXPECT_NE(Contents(data / "save.json").find("\"is_music_on\":false"), std::string::npos);
}

}  // namespace

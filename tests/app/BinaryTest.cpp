// The game binary end to end: a headless run writes a PNG of the gallery with no display, a
// window under a virtual display shows the same gallery, scripts drive it, and bad input stops it
// with a message.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Gallery.h"
#include "GalleryProbes.h"
#include "ReturningPlayer.h"
#include "RunBinary.h"
#include "board/LevelData.h"

namespace {

using LinkwellTest::Binary;
using LinkwellTest::Quote;
using LinkwellTest::Result;
using LinkwellTest::RunShell;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface LoadPng(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
    auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool Near(std::uint32_t px, Engine::Color c, int tolerance) {
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(static_cast<int>((px >> 16) & 0xFF) - ch(c.r)) <= tolerance &&
           std::abs(static_cast<int>((px >> 8) & 0xFF) - ch(c.g)) <= tolerance &&
           std::abs(static_cast<int>(px & 0xFF) - ch(c.b)) <= tolerance;
}

/// Where the gallery's known pixels are on a 540 x 960 display, learned from the same scene built
/// in this process.
class BinaryTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        Engine::HeadlessOptions options;
        options.display = {540, 960, 160.0f, {0, 0, 540, 960}};
        Boot(options);
        Linkwell::BuildScene("English");
        Frames(2);
        probes = LinkwellTest::GalleryProbes(scene(), 960);
        ink = LinkwellTest::GalleryInk(scene(), 960);
        LinkwellTest::AnsweredAdConsent(Path("save"));  // the runs below show the gallery bare
    }

    void ExpectGallery(const std::string& png) {
        Surface shot = LoadPng(png);
        ASSERT_TRUE(shot) << "no PNG at " << png << ": " << IMG_GetError();
        ASSERT_EQ(shot->w, 540);
        ASSERT_EQ(shot->h, 960);
        int failed = 0;
        for (const auto& p : probes)
            if (!Near(PixelAt(shot.get(), p.x, p.y), p.color, 4)) {
                ADD_FAILURE() << p.what << " at " << p.x << "," << p.y << " has the wrong colour";
                if (++failed > 5) return;
            }
        for (const auto& region : ink) {
            int n = 0;
            for (int y = region.y0; y < region.y1; ++y)
                for (int x = region.x0; x < region.x1; ++x)
                    n += Near(PixelAt(shot.get(), x, y), region.color, 8);
            EXPECT_GT(n, 200) << region.what << " shows no text";
        }
    }

    std::string Path(const std::string& name) const { return (data.path() / name).string(); }

    std::vector<LinkwellTest::Probe> probes;
    std::vector<LinkwellTest::InkProbe> ink;
};

TEST_F(BinaryTest, HeadlessScreenshotShowsTheGalleryAndTheRunQuitsCleanly) {
    std::string shot = Path("shots/gallery.png");
    Result r = RunShell(
        Binary() + " --gallery --headless --size 540x960 --frames 3 --lang English --data-dir " +
        Quote(Path("save")) + " --screenshot " + Quote(shot));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectGallery(shot);
    // Quitting after the last frame destroyed the scene the way the application does: the save
    // manager wrote the save file, with the sound switches in it.
    std::ifstream save(Path("save/save.json"));
    ASSERT_TRUE(save) << r.output;
    std::stringstream text;
    text << save.rdbuf();
    EXPECT_NE(text.str().find("\"sound_manager\""), std::string::npos) << text.str();
}

TEST_F(BinaryTest, ScriptTakesScreenshotsAndQuits) {
    std::ofstream(Path("script.txt")) << "wait 0.1\n"
                                         "screenshot "
                                      << Path("first.png")
                                      << "\n"
                                         "tap 80 50\n"  // the music switch
                                         "wait 0.1\n"
                                         "quit\n";
    Result r = RunShell(Binary() + " --gallery --headless --size 540x960 --data-dir " +
                        Quote(Path("save")) + " --script " + Quote(Path("script.txt")) +
                        " --screenshot " + Quote(Path("last.png")));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectGallery(Path("first.png"));
    EXPECT_TRUE(std::filesystem::exists(Path("last.png"))) << "--screenshot after the last frame";
    // The tap switched the music off, and the switch reached the save file at quit.
    std::ifstream save(Path("save/save.json"));
    std::stringstream text;
    text << save.rdbuf();
    EXPECT_NE(text.str().find("\"is_music_on\":false"), std::string::npos) << text.str();
}

TEST_F(BinaryTest, TheBackKeyQuitsTheBoardAndTheGalleryWithTheSaveWritten) {
    std::ofstream(Path("back.txt")) << "wait 0.1\nback\nwait 5\n";
    const std::string board =
        "--board " + Quote(std::string(LINKWELL_TEST_FIXTURES_DIR) + "/levels/five_by_five.txt");
    for (const std::string& screen : {board, std::string("--gallery")}) {
        SCOPED_TRACE(screen);
        std::filesystem::remove_all(Path("save"));
        LinkwellTest::AnsweredAdConsent(Path("save"));
        Result r = RunShell(Binary() + " --headless --size 540x960 " + screen + " --data-dir " +
                            Quote(Path("save")) + " --script " + Quote(Path("back.txt")));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(": quitting"), std::string::npos) << r.output;
        // Well before the script's last wait of five seconds: the back key ended the run.
        const size_t ran = r.output.find("[Linkwell] Ran ");
        ASSERT_NE(ran, std::string::npos) << r.output;
        EXPECT_LT(std::stoi(r.output.substr(ran + 15)), 60) << r.output;
        EXPECT_TRUE(std::filesystem::exists(Path("save/save.json"))) << r.output;
    }
}

TEST_F(BinaryTest, BadInputStopsWithAMessage) {
    std::ofstream(Path("bad.txt")) << "wait 1\nfly 1 2\n";
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--script " + Quote(Path("bad.txt")), Path("bad.txt") + ":2: unknown command 'fly'"},
        {"--size 540by960", "option --size wants WxH in pixels, got '540by960'"},
        {"--frames -3", "option --frames wants a positive whole number, got '-3'"},
        {"--wobble", "unknown option '--wobble'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = RunShell(Binary() + " --headless " + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(BinaryTest, ABadFileOrFolderStopsTheRunWithOneLineNamingIt) {
    std::filesystem::create_directories(Path("folder"));
    std::ofstream(Path("a-file")) << "not a folder\n";
    std::ofstream(Path("no-id.txt")) << "{\"rows\": 1}";
    std::ofstream(Path("not-json.txt")) << "level_1\nrows: 5\n";
    std::ofstream(Path("empty-board.txt")) << "level_1\n{}\n";
    std::ofstream(Path("huge.txt")).close();
    std::filesystem::resize_file(Path("huge.txt"), (4u << 20) + 1);  // sparse: costs no disk
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--script " + Path("none.txt"),
         "cannot read the script " + Path("none.txt") + ": there is no such file"},
        {"--script " + Path("folder"),
         "cannot read the script " + Path("folder") + ": it is a folder"},
        // Endless: it used to be read until memory ran out.
        {"--script /dev/zero", "cannot read the script /dev/zero: it is not a regular file"},
        {"--script " + Path("huge.txt"),
         "cannot read the script " + Path("huge.txt") + ": it is larger than 4 MB"},
        // A missing level used to open an empty board and exit 0.
        {"--board " + Path("none.txt"),
         "cannot read the level file " + Path("none.txt") + ": there is no such file"},
        {"--board " + Path("folder"),
         "cannot read the level file " + Path("folder") + ": it is a folder"},
        {"--board " + Path("no-id.txt"),
         "the level file " + Path("no-id.txt") +
             " is not a level: it has no level id on its first line"},
        {"--board " + Path("not-json.txt"),
         "the level file " + Path("not-json.txt") + " is not a level: the body is not valid JSON"},
        {"--board " + Path("empty-board.txt"),
         "the level file " + Path("empty-board.txt") + " is not a level: its board is empty"},
        {"--data-dir " + Path("a-file"), "the data folder " + Path("a-file") + " is not a folder"},
        {"--assets " + Path("none"), "the assets folder " + Path("none") + " does not exist"},
        {"--screenshot " + Path("folder"),
         "cannot write the screenshot " + Path("folder") + ": it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = RunShell(Binary() + " --headless --frames 1 " + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.output, "linkwell: " + c.message + "\n");
    }
    // The same checks let good files through.
    Result ok = RunShell(
        Binary() + " --headless --frames 1 --data-dir " + Quote(Path("data")) + " --board " +
        Quote(std::string(LINKWELL_TEST_FIXTURES_DIR) + "/levels/five_by_five.txt"));
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
}

/// The commands of the README's "Running headless" section, continuation lines joined.
std::vector<std::string> ReadmeHeadlessExamples() {
    std::ifstream readme(std::string(LINKWELL_SOURCE_DIR) + "/README.md");
    std::vector<std::string> commands;
    bool inSection = false, inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Running headless";
        if (!inSection) continue;
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            continue;
        }
        if (!inBlock) continue;
        bool continued =
            !commands.empty() && !commands.back().empty() && commands.back().back() == '\\';
        if (continued) {
            commands.back().pop_back();
            commands.back() += line;
        } else {
            commands.push_back(line);
        }
    }
    return commands;
}

TEST(ReadmeTest, TheHeadlessExamplesRunAsWrittenAndKeepTheirDataInOut) {
    auto commands = ReadmeHeadlessExamples();
    ASSERT_EQ(commands.size(), 3u) << "the README's headless examples";
    // A clone of its own: the examples' relative paths, and a temporary folder that must stay
    // empty (the game's headless default for its data lives there).
    LinkwellTest::TempDir clone;
    std::filesystem::create_directory_symlink(std::string(LINKWELL_SOURCE_DIR) + "/tests",
                                              clone.path() / "tests");
    std::filesystem::create_directories(clone.path() / "tmp");
    const std::string binary = "build/release/app/linkwell";
    std::vector<std::string> outputs;
    for (std::string command : commands) {
        SCOPED_TRACE(command);
        ASSERT_EQ(command.rfind(binary, 0), 0u) << "the example runs the game binary";
        command.replace(0, binary.size(), Binary());
        Result r = RunShell("cd " + Quote(clone.str()) +
                            " && TMPDIR=" + Quote((clone.path() / "tmp").string()) + " " + command);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        outputs.push_back(r.output);
    }
    EXPECT_TRUE(std::filesystem::exists(clone.path() / "out/home.png"));
    EXPECT_TRUE(std::filesystem::exists(clone.path() / "out/data/save.json"));
    EXPECT_NE(outputs[1].find("Board solved moves=5 lines=5"), std::string::npos) << outputs[1];
    EXPECT_NE(outputs[2].find("Board layout rows=5 cols=5"), std::string::npos) << outputs[2];
    EXPECT_TRUE(std::filesystem::is_empty(clone.path() / "tmp")) << "nothing outside out/";
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(clone.path()))
        entries.push_back(e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"out", "tests", "tmp"}));
}

/// Lines of the output that contain `part`.
int LinesWith(const std::string& output, const std::string& part) {
    std::istringstream lines(output);
    int n = 0;
    for (std::string line; std::getline(lines, line);)
        n += line.find(part) != std::string::npos;
    return n;
}

/// Leak checking is left to the headless runs: the system's GL driver and D-Bus keep a few
/// allocations of their own until exit, which a sanitizer build would otherwise report as the
/// game's.
std::string WindowEnvironment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS=" + Quote(std::string(asan ? asan : "") + ":detect_leaks=0") + " ";
}

bool HaveXvfb() {
    return RunShell("command -v xvfb-run").exitCode == 0;
}

TEST_F(BinaryTest, WindowOpensUnderAVirtualDisplayAndShowsTheGallery) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb and xauth)";
    std::string shot = Path("window.png");
    // No sound card here: the window's audio falls back to the dummy driver, and says so in one
    // line, with none of the sound system's own complaints.
    Result r =
        RunShell(WindowEnvironment() + "xvfb-run -a -s '-screen 0 1280x1024x24' " + Binary() +
                 " --gallery --size 540x960 --frames 20 --lang English --data-dir " +
                 Quote(Path("save")) + " --screenshot " + Quote(shot));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[Window] 540x960"), std::string::npos) << r.output;
    EXPECT_EQ(LinesWith(r.output, "[Audio]"), 1) << r.output;
    EXPECT_EQ(LinesWith(r.output, "ALSA lib"), 0) << r.output;
    EXPECT_EQ(LinesWith(r.output, "XDG_RUNTIME_DIR"), 0) << r.output;
    ExpectGallery(shot);
}

/// The window's frame and the headless one match but for the filtering of stretched edges: the
/// window's OpenGL and the software renderer differ there by up to about 55 over the three
/// channels, a part of the frame left stale, drawn twice or laid out otherwise by far more.
void ExpectSameFrame(const std::string& windowPng, const std::string& headlessPng,
                     const std::string& output) {
    Surface a = LoadPng(windowPng);
    Surface b = LoadPng(headlessPng);
    ASSERT_TRUE(a && b) << output;
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int off = 0;
    std::string where;
    int worst = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const std::uint32_t p = PixelAt(a.get(), x, y), q = PixelAt(b.get(), x, y);
            int d = 0;
            for (int shift : {0, 8, 16})
                d += std::abs(static_cast<int>((p >> shift) & 0xFF) -
                              static_cast<int>((q >> shift) & 0xFF));
            worst = std::max(worst, d);
            if (d > 96 && off++ < 5)
                where += " (" + std::to_string(x) + ", " + std::to_string(y) + ") by " +
                         std::to_string(d);
        }
    EXPECT_EQ(off, 0) << "pixels that differ by more than filtering does:" << where << " worst "
                      << worst;
}

/// The first line of the output that contains `part`, or "" when none does.
std::string LineWith(const std::string& output, const std::string& part) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos) return line.substr(line.find(part));
    return "";
}

TEST_F(BinaryTest, APhoneSizedWindowOnASmallerScreenOpensWholeInItsShape) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb and xauth)";
    std::string shot = Path("fitted.png");
    Result r = RunShell(WindowEnvironment() + "SDL_AUDIODRIVER=dummy xvfb-run -a -s " +
                        "'-screen 0 1280x1024x24' " + Binary() +
                        " --size 1080x1920 --frames 3 --data-dir " + Quote(Path("save")) +
                        " --screenshot " + Quote(shot));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[Window] 1080x1920 does not fit the screen's usable 1280x1024; "
                            "opened at 576x1024"),
              std::string::npos)
        << r.output;
    Surface frame = LoadPng(shot);
    ASSERT_TRUE(frame) << r.output;
    EXPECT_EQ(frame->w, 576);
    EXPECT_EQ(frame->h, 1024);
}

/// A phone's size and dpi asked of a window that has to shrink: the dpi shrinks with it, so the
/// level shows as the phone would show it, only smaller, the same frame as a headless display of
/// the window's size at the scaled dpi (480 x 576 / 1080 = 256).
TEST_F(BinaryTest, APhoneSizedWindowOnASmallerScreenScalesTheDpiGivenWithIt) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb and xauth)";
    const std::string common = " --lang Portuguese --level classic_5x5:1";
    auto script = [&](const std::string& run) {
        LinkwellTest::AnsweredAdConsent(Path(run + "-save"));
        std::ofstream(Path(run + ".txt"))
            << "wait 1\nscreenshot " << Path(run + ".png") << "\nquit\n";
        return " --data-dir " + Quote(Path(run + "-save")) + " --script " +
               Quote(Path(run + ".txt"));
    };
    Result window = RunShell(WindowEnvironment() + "SDL_AUDIODRIVER=dummy xvfb-run -a -s " +
                             "'-screen 0 1280x1024x24' " + Binary() +
                             " --size 1080x1920 --dpi 480" + common + script("window"));
    ASSERT_EQ(window.exitCode, 0) << window.output;
    EXPECT_NE(window.output.find("[Window] 1080x1920 does not fit the screen's usable 1280x1024; "
                                 "opened at 576x1024 with 256 dpi in place of 480"),
              std::string::npos)
        << window.output;
    Result headless =
        RunShell(Binary() + " --headless --size 576x1024 --dpi 256" + common + script("headless"));
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    const std::string layout = LineWith(headless.output, "Board layout ");
    ASSERT_FALSE(layout.empty()) << headless.output;
    EXPECT_EQ(LineWith(window.output, "Board layout "), layout) << window.output;
    ExpectSameFrame(Path("window.png"), Path("headless.png"), window.output + headless.output);
}

/// The board played by a script in a window and by the same script headless looks the same at
/// every screenshot: the window keeps its frame between presents and draws only what changed,
/// headless draws the frame whole (ExpectSameFrame allows for their filtering). The window's frame
/// log says how the frames kept time.
TEST_F(BinaryTest, ABoardPlayedInTheWindowLooksAsItDoesHeadless) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb and xauth)";
    const std::string level = std::string(LINKWELL_TEST_FIXTURES_DIR) + "/levels/five_by_five.txt";
    const std::string common = " --size 540x960 --dpi 160 --lang English --board " + Quote(level);
    Result probe = RunShell(Binary() + " --headless --frames 1" + common + " --data-dir " +
                            Quote(Path("probe")));
    ASSERT_EQ(probe.exitCode, 0) << probe.output;
    const size_t layout = probe.output.find("Board layout ");
    ASSERT_NE(layout, std::string::npos) << probe.output;
    float cell = 0, x0 = 0, y0 = 0;
    ASSERT_EQ(std::sscanf(probe.output.c_str() + layout,
                          "Board layout rows=%*d cols=%*d cell=%f x0=%f y0=%f", &cell, &x0, &y0),
              3)
        << probe.output;
    Hollowpine::Linkwell::LevelData data(Hollowpine::Linkwell::LevelFile::FromPath(level), "t", 0);
    const auto& lines = data.LinePositions();
    ASSERT_GE(lines.size(), 2u);
    auto at = [&](Hollowpine::Linkwell::CellPos c) {
        return std::to_string(x0 + static_cast<float>(c.col) * cell) + " " +
               std::to_string(y0 + static_cast<float>(c.row) * cell);
    };
    auto play = [&](const std::string& run) {
        std::ofstream s(Path(run + ".txt"));
        s << "wait 0.2\ndown " << at(lines[0].front()) << "\n";
        for (const auto& c : lines[0])
            s << "move " << at(c) << "\n";
        s << "up\nwait 0.1\nscreenshot " << Path(run + "-drawn.png") << "\n";
        // The second line drawn on into the first one, cutting it, and held there.
        s << "down " << at(lines[1].front()) << "\n";
        for (size_t i = 1; i + 1 < lines[1].size(); ++i)
            s << "move " << at(lines[1][i]) << "\n";
        s << "move " << at(lines[0][lines[0].size() / 2]) << "\n";
        s << "wait 0.1\nscreenshot " << Path(run + "-holding.png") << "\n";
        s << "up\nwait 0.1\nscreenshot " << Path(run + "-released.png") << "\n";
        if (run == "window") s << "wait 2.2\n";  // a report of the frame log
        s << "quit\n";
    };
    play("window");
    play("headless");
    Result window =
        RunShell(WindowEnvironment() + "SDL_AUDIODRIVER=dummy xvfb-run -a -s " +
                 "'-screen 0 1280x1024x24' " + Binary() + common + " --frame-log" + " --data-dir " +
                 Quote(Path("window-save")) + " --script " + Quote(Path("window.txt")));
    ASSERT_EQ(window.exitCode, 0) << window.output;
    EXPECT_NE(window.output.find("[Window] Frame pacing: "), std::string::npos) << window.output;
    Result headless =
        RunShell(Binary() + " --headless" + common + " --data-dir " + Quote(Path("headless-save")) +
                 " --script " + Quote(Path("headless.txt")));
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    for (const char* shot : {"-drawn.png", "-holding.png", "-released.png"}) {
        SCOPED_TRACE(shot);
        ExpectSameFrame(Path(std::string("window") + shot), Path(std::string("headless") + shot),
                        window.output + headless.output);
    }
}

TEST_F(BinaryTest, WithoutADisplayTheGameSaysSoAndHowToPlay) {
    const std::string howTo = "xvfb-run -a scripts/play";
    struct Case {
        std::string what;
        std::string environment;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"no display set", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ", 1,
         "linkwell: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not "
         "set)"},
        {"a display nobody serves", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7919 ", 1,
         "linkwell: cannot reach the display (DISPLAY=:7919)"},
        // Tests and tools may still ask for SDL's invisible window on purpose.
        {"the invisible driver asked for by name",
         "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ", 0,
         "[Window] 540x960"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result r = RunShell(WindowEnvironment() + c.environment + Binary() +
                            " --frames 3 --data-dir " + Quote(Path("save")));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(LinesWith(r.output, "XDG_RUNTIME_DIR"), 0) << r.output;
        if (c.exitCode != 0) {
            EXPECT_NE(r.output.find(howTo), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("[Window]"), std::string::npos) << r.output;
        }
    }
}

}  // namespace

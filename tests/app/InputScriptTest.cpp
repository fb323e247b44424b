// Input scripts: the commands, the errors that name their line, and playing a script into a
// headless run frame by frame.

#include <gtest/gtest.h>

#include <optional>

#include "EngineFixture.h"
#include "InputScript.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace {

using Kind = Linkwell::ScriptCommand::Kind;
using Linkwell::InputScript;

TEST(InputScriptTest, ReadsEveryCommand) {
    std::string error;
    auto script = InputScript::Parse(
        "# a comment, then a blank line\n"
        "\n"
        "wait 0.5\n"
        "down 10 20\n"
        "move 11.5 21 2\n"
        "up 2\r\n"
        "tap 100 200\n"
        "drag 1 2 3 4 0.25\n"
        "wheel 5 6 -2.5\n"
        "back\n"
        "pause\n"
        "resume\n"
        "screenshot shots/a.png\n"
        "quit\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    ASSERT_EQ(c.size(), 12u);
    const Kind kinds[] = {Kind::Wait,  Kind::Down,   Kind::Move,       Kind::Up,
                          Kind::Tap,   Kind::Drag,   Kind::Wheel,      Kind::Back,
                          Kind::Pause, Kind::Resume, Kind::Screenshot, Kind::Quit};
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(c[i].kind, kinds[i]) << i;
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].pointer, 0);
    EXPECT_FLOAT_EQ(c[2].x, 11.5f);
    EXPECT_EQ(c[2].pointer, 2);
    EXPECT_EQ(c[3].pointer, 2);
    EXPECT_FLOAT_EQ(c[5].x2, 3);
    EXPECT_FLOAT_EQ(c[5].y2, 4);
    EXPECT_DOUBLE_EQ(c[5].seconds, 0.25);
    EXPECT_FLOAT_EQ(c[6].y, 6);
    EXPECT_FLOAT_EQ(c[6].notches, -2.5f);
    EXPECT_EQ(c[10].file, "shots/a.png");
}

TEST(InputScriptTest, ABadLineIsAnErrorThatNamesIt) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 1 2", "demo.txt:2: unknown command 'jump'"},
        {"tap 10", "demo.txt:2: 'tap' is written tap X Y"},
        {"down a 3", "demo.txt:2: 'down' wants pixel coordinates: down X Y [ID]"},
        {"down 1 2 -1", "demo.txt:2: pointer id must be a whole number from 0 to 63, got '-1'"},
        {"up 1.5", "demo.txt:2: pointer id must be a whole number from 0 to 63, got '1.5'"},
        {"wait -1", "demo.txt:2: 'wait' wants a number of seconds (0 or more), got '-1'"},
        {"wait soon", "demo.txt:2: 'wait' wants a number of seconds (0 or more), got 'soon'"},
        {"drag 1 2 3 4", "demo.txt:2: 'drag' is written drag X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4 nan", "demo.txt:2: 'drag' wants a number of seconds (0 or more), got 'nan'"},
        {"wheel 1 2", "demo.txt:2: 'wheel' is written wheel X Y DY"},
        {"wheel 1 2 0", "demo.txt:2: 'wheel' wants a number of notches other than 0, got '0'"},
        {"back now", "demo.txt:2: 'back' is written back"},
        {"screenshot", "demo.txt:2: 'screenshot' is written screenshot FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto script =
            InputScript::Parse(std::string("wait 1\n") + c.line + "\nquit\n", "demo.txt", error);
        EXPECT_FALSE(script);
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("no/such/script.txt", error));
    EXPECT_EQ(error, "cannot read the script no/such/script.txt: there is no such file");
}

/// Plays a script into a headless run and records what the game saw.
class ScriptPlayTest : public LinkwellTest::EngineTest {
protected:
    struct Seen {
        long long frame;
        Engine::PointerEvent event;
    };

    void Play(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, "t", error);
        ASSERT_TRUE(script) << error;
        Linkwell::ScriptPlayer::Sink sink;
        sink.inject = [this](const Engine::BackendEvent& e) { headless->Inject(e); };
        sink.screenshot = [this](const std::string& f) {
            shots.push_back({Engine::Time::frameCount(), f});
        };
        sink.displayHeight = [this] { return runtime->display().height; };
        sink.now = [] { return Engine::Time::unscaledTime(); };
        player.emplace(std::move(*script), std::move(sink));
        runtime->afterFrame = [this] { player->Step(); };
        listener = Engine::Input::AddPointerListener([this](const Engine::PointerEvent& e) {
            seen.push_back({Engine::Time::frameCount(), e});
        });
    }
    void TearDown() override {
        Engine::Input::RemovePointerListener(listener);
        LinkwellTest::EngineTest::TearDown();
    }

    std::optional<Linkwell::ScriptPlayer> player;
    std::vector<Seen> seen;
    std::vector<std::pair<long long, std::string>> shots;
    int listener = 0;
};

TEST_F(ScriptPlayTest, PointerCommandsArriveOneFrameApartInScreenCoordinates) {
    Play("down 100 200 3\nmove 110 220 3\nup 3\ntap 50 60\n");
    Frames(8);
    ASSERT_EQ(seen.size(), 5u);
    using T = Engine::PointerEvent::Type;
    // Scripts count y from the top; the game counts from the bottom (1920 high by default).
    EXPECT_EQ(seen[0].event.type, T::Down);
    EXPECT_EQ(seen[0].event.pointerId, 3);
    EXPECT_EQ(seen[0].event.position, (Engine::Vector2{100, 1720}));
    EXPECT_EQ(seen[1].event.type, T::Move);
    EXPECT_EQ(seen[2].event.type, T::Up);
    EXPECT_EQ(seen[2].event.position, (Engine::Vector2{110, 1700})) << "up where it last was";
    EXPECT_EQ(seen[3].event.type, T::Down);
    EXPECT_EQ(seen[4].event.type, T::Up);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].frame, seen[i - 1].frame + 1);
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptPlayTest, WheelTurnsAtItsPointWithoutPressing) {
    Play("wheel 300 400 -3\ntap 1 1\n");
    Frames(4);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].event.type, Engine::PointerEvent::Type::Scroll);
    EXPECT_EQ(seen[0].event.position, (Engine::Vector2{300, 1520}));
    EXPECT_EQ(seen[0].event.scrollDelta, (Engine::Vector2{0, -3}));
    EXPECT_EQ(seen[1].event.type, Engine::PointerEvent::Type::Down) << "the next command's frame";
    EXPECT_EQ(seen[1].frame, seen[0].frame + 1);
}

TEST_F(ScriptPlayTest, WaitHoldsForItsSecondsAndScreenshotsNeedNoFrame) {
    Play("wait 0.5\nscreenshot a.png\ntap 1 1\nscreenshot b.png\n");
    Frames(40);
    ASSERT_EQ(shots.size(), 2u);
    // The wait begins after frame 1 and ends 30 frames of 1/60 s later.
    EXPECT_EQ(shots[0].first, 31);
    EXPECT_EQ(shots[1].first, 33) << "the second screenshot waits for the tap's release";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 32);
}

TEST_F(ScriptPlayTest, DragMovesEveryFrameForItsDuration) {
    Play("drag 0 0 100 0 0.25\n");
    Frames(30);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().event.type, Engine::PointerEvent::Type::Down);
    EXPECT_EQ(seen.back().event.type, Engine::PointerEvent::Type::Up);
    EXPECT_EQ(seen.back().event.position.x, 100);
    long long span = seen.back().frame - seen.front().frame;
    EXPECT_NEAR(static_cast<double>(span), 15.0, 1.0) << "a quarter second at 60 frames a second";
    for (size_t i = 1; i + 1 < seen.size(); ++i)
        EXPECT_GE(seen[i].event.position.x, seen[i - 1].event.position.x) << "steady progress";
}

TEST_F(ScriptPlayTest, BackPauseResumeAndQuitReachTheApplication) {
    Play("back\npause\nresume\nquit\ntap 1 1\n");
    Frames(1);  // the first step runs after frame 1: back arrives in frame 2
    Frames(1);
    EXPECT_TRUE(Engine::Input::GetBackKeyDown());
    Frames(1);
    EXPECT_TRUE(Engine::Application::isPaused());
    Frames(1);
    EXPECT_FALSE(Engine::Application::isPaused());
    Frames(2);
    EXPECT_FALSE(runtime->running()) << "quit ends the run the way the application does";
    EXPECT_TRUE(seen.empty()) << "nothing after quit is played";
}

}  // namespace

/*
 * Follows log lines to their two destinations, the engine log and the on-screen text of a Logger.
 * MakeLogger builds a Logger whose text starts as "log"; the tests then send lines through the
 * static Logger calls or directly through Engine::Log, and compare the whole text, to which every
 * line is added after a line break. A Logger also listens for engine exceptions, but only one does
 * so at a time. The last tests cover a second Logger, which stays passive until the first is gone
 * and a lookup through Instance picks it.
 */
#include "framework/Logger.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::LogType;
using Hollowpine::Logger;
using LinkwellTest::LogCapture;

class LoggerTest : public LinkwellTest::EngineTest {
protected:
    // A logger with an on-screen text that starts out as "log".
    Logger& MakeLogger(bool colours) {
        // The text sits on an object of its own, so it can still be read after the logger's object
        // has been destroyed.
        auto& console = GameObject::Create("console");
        text = &console.AddComponent<Engine::Text>();
        text->text = "log";
        // The component exists before its fields are set, so a line logged in between would not
        // reach this text.
        auto& logger = GameObject::Create("logger").AddComponent<Logger>();
        logger.logText = text;
        logger.enableTextColor = colours;
        logger.warningColor = Color(1.0f, 0.8f, 0.0f, 1.0f);
        logger.errorColor = Color::FromRgb(0xFF0000, 0x80);
        return logger;
    }
    Engine::Text* text = nullptr;
};

TEST(LoggerColorTags, EightUpperCaseHexDigitsRgba) {
    struct Case {
        Color color;
        const char* expected;
    };
    // In the last row 1.5 is clamped to FF and -0.5 to 00, while 0.5 * 255 = 127.5 rounds up to
    // 128, which is 80 in hex.
    const Case cases[] = {
        {Color::White(), "<color=#FFFFFFFF>hi</color>"},
        {Color(0, 0, 0, 0), "<color=#00000000>hi</color>"},
        {Color::FromRgb(0x1A2B3C, 0x4D), "<color=#1A2B3C4D>hi</color>"},
        {Color(1.5f, -0.5f, 0.5f, 1.0f), "<color=#FF0080FF>hi</color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Logger::AddColorTags("hi", c.color), c.expected);
}

TEST_F(LoggerTest, WithoutALoggerLinesReachOnlyTheEngineLog) {
    LogCapture log;
    Logger::Log("Game", "started");
    Logger::LogWarning("Save", "slow disk");
    Logger::LogError("Ads", "no fill");
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].message, "[Game] started");
    EXPECT_EQ(log.entries[0].type, LogType::Info);
    EXPECT_EQ(log.entries[1].message, "[Save] slow disk");
    EXPECT_EQ(log.entries[1].type, LogType::Warning);
    EXPECT_EQ(log.entries[2].message, "[Ads] no fill");
    EXPECT_EQ(log.entries[2].type, LogType::Error);
    // Looking for a Logger does not create one.
    EXPECT_EQ(Logger::Instance(), nullptr);
}

TEST_F(LoggerTest, OnScreenCopyWithColourTags) {
    MakeLogger(true);
    LogCapture log;
    Logger::Log("Game", "started");
    Logger::LogWarning("Save", "slow");
    Logger::LogError("Ads", "failed");
    // Plain lines get no tag even with colours on, and the line break stays outside the tag. The
    // warning's green of 0.8 becomes 204, or CC, and the error's alpha of 0x80 appears as the last
    // two digits.
    EXPECT_EQ(text->text,
              "log\n[Game] started"
              "\n<color=#FFCC00FF>[Save] slow</color>"
              "\n<color=#FF000080>[Ads] failed</color>");
    // The engine log gets the plain lines.
    EXPECT_EQ(log.Count("[Save] slow"), 1);
    EXPECT_EQ(log.Count("[Ads] failed"), 1);
}

TEST_F(LoggerTest, OnScreenCopyWithoutColours) {
    MakeLogger(false);
    Logger::LogWarning("Save", "slow");
    Logger::LogError("Ads", "failed");
    EXPECT_EQ(text->text, "log\n[Save] slow\n[Ads] failed");
}

TEST_F(LoggerTest, EngineExceptionsAreAppendedOtherEngineMessagesIgnored) {
    MakeLogger(true);
    Engine::Log::Info("plain info");
    // LogError also writes to the engine log, so if engine errors were copied to the screen, each
    // of its lines would show up twice.
    Engine::Log::Error("plain error");
    // The text is the message, a line break and the stack with one trailing break removed. With no
    // stack, as for "bare", the break after the message remains.
    Engine::Log::Exception("boom", "at Board.Update\nat Scene.Update\n");
    Engine::Log::Exception("bare");
    EXPECT_EQ(text->text,
              "log"
              "\n<color=#FF000080>boom\nat Board.Update\nat Scene.Update</color>"
              "\n<color=#FF000080>bare\n</color>");
}

TEST_F(LoggerTest, StackWithoutTrailingLineBreakIsKeptWhole) {
    MakeLogger(false);
    Engine::Log::Exception("boom", "at GameManager.Awake");
    EXPECT_EQ(text->text, "log\nboom\nat GameManager.Awake");
}

TEST_F(LoggerTest, ExceptionFromAnotherThreadIsAppendedOnTheMainThread) {
    MakeLogger(false);
    // Joining first means the exception has been raised by the time the text is checked, so an
    // unchanged text proves that the append was put off to the next frame.
    std::thread([] { Engine::Log::Exception("worker failed", "in a worker"); }).join();
    EXPECT_EQ(text->text, "log");
    Frames(1);
    EXPECT_EQ(text->text, "log\nworker failed\nin a worker");
}

TEST_F(LoggerTest, SecondLoggerWarnsAndStaysPassive) {
    Logger& first = MakeLogger(false);
    LogCapture log;
    auto& secondText = GameObject::Create("console2").AddComponent<Engine::Text>();
    auto& second = GameObject::Create("logger2").AddComponent<Logger>();
    second.logText = secondText;
    // The warning is logged while the component is being added, without waiting for a frame.
    EXPECT_EQ(log.Count("[Logger] There is more than one Logger in the scene."), 1);
    EXPECT_EQ(Logger::Instance(), &first);

    Engine::Log::Exception("boom", "");
    EXPECT_EQ(secondText.text, "");
    EXPECT_EQ(text->text, "log\nboom\n");
}

TEST_F(LoggerTest, DestroyedLoggerStopsListeningAndTheSceneIsSearchedAgain) {
    Logger& first = MakeLogger(false);
    auto& secondText = GameObject::Create("console2").AddComponent<Engine::Text>();
    auto& second = GameObject::Create("logger2").AddComponent<Logger>();
    second.logText = secondText;
    // The destruction takes effect by the end of the frame, which is why a frame runs before the
    // next step.
    Engine::Destroy(first.gameObject());
    Frames(1);

    // Nobody has looked the logger up yet: the passive one does not listen.
    Engine::Log::Exception("lost", "");
    EXPECT_EQ(secondText.text, "");
    // The lookup finds the second logger and subscribes it.
    EXPECT_EQ(Logger::Instance(), &second);
    Engine::Log::Exception("kept", "");
    Logger::Log("Game", "line");
    // The text started out empty: a break and "kept" come first, then the break that follows a
    // message without a stack, then the break that precedes the next line.
    EXPECT_EQ(secondText.text, "\nkept\n\n[Game] line");
    EXPECT_EQ(text->text, "log");
}

}  // namespace

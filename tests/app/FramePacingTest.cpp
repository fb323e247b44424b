// The window's frame log: one line per two seconds of frames, with the rate, the frame and busy
// times, and the frames the player saw late.

#include <gtest/gtest.h>

#include <string>

#include "sdl/FramePacing.h"

namespace {

TEST(FramePacingTest, ReportsEveryPeriodWithTheRateTheTimesAndTheLateFrames) {
    Engine::FramePacing pacing(2.0);
    // 117 frames on time, three that took two and a half frames each.
    for (int i = 0; i < 117; ++i) {
        pacing.Add(1.0 / 60.0, 0.004, 0.003);
        EXPECT_FALSE(pacing.TakeReport(60)) << "not before two seconds of frames, frame " << i;
    }
    for (int i = 0; i < 3; ++i)
        pacing.Add(2.5 / 60.0, 2.5 / 60.0, 0.030);
    auto line = pacing.TakeReport(60);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line,
              "[Window] Frame pacing: 57.8 Hz over 2.1 s at a target of 60; frames 16.7 ms "
              "median, 41.7 ms at worst, 3 late; busy 4.0 ms median, 41.7 ms at worst; drawing "
              "3.0 ms median");
    // The next line counts only the frames after it.
    for (int i = 0; i < 61; ++i)
        pacing.Add(1.0 / 30.0, 0.010, 0.008);
    line = pacing.TakeReport(30);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("30.0 Hz over 2.0 s at a target of 30"), std::string::npos) << *line;
    EXPECT_NE(line->find(", 0 late;"), std::string::npos) << *line;
}

}  // namespace

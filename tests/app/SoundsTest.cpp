// The synthesised sounds: every id the game plays, short and clean one-shots, a quiet seamless
// music loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Sounds.h"

namespace {

namespace Sounds = Linkwell::Sounds;

// Checks the synthesised clips by reading their samples directly, without playing them. Peak
// returns the largest absolute sample, 0 for an empty clip, and the table test holds it and the
// length to limits for each id. The other tests look at how clips begin and end, at the loop's
// seam, and at repeated or resampled synthesis.
float Peak(const Engine::AudioClip& clip) {
    float m = 0;
    for (float s : clip.samples())
        m = std::max(m, std::fabs(s));
    return m;
}

TEST(SoundsTest, EveryIdHasAClipOfTheRightKind) {
    struct Case {
        const char* id;
        double minSeconds, maxSeconds;
        float minPeak, maxPeak;
    };
    const Case cases[] = {
        {Sounds::TilePlaced, 0.03, 0.15, 0.1f, 0.5f},  // played on every cell: short, soft
        {Sounds::ButtonClick, 0.02, 0.1, 0.1f, 0.5f},
        {Sounds::LevelCompleted, 0.8, 2.5, 0.2f, 0.7f},
        {Sounds::GiftAwarded, 0.5, 2.0, 0.2f, 0.7f},
        {Sounds::MusicLoop, 8.0, 60.0, 0.05f, 0.3f},  // quiet, under the effects
    };
    // Ties the table to the game's list: a sound added there fails here until it gets its own row
    // of limits.
    ASSERT_EQ(Sounds::Ids().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto clip = Sounds::Synthesize(c.id);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.id);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        float peak = Peak(*clip);
        EXPECT_GE(peak, c.minPeak);
        EXPECT_LE(peak, c.maxPeak);
    }
    EXPECT_EQ(Sounds::Synthesize("no-such-sound"), nullptr);
}

TEST(SoundsTest, OneShotsStartAndEndInSilence) {
    for (const std::string& id : Sounds::Ids()) {
        // The loop need not end in silence, only meet its own start, which the next test checks.
        if (id == Sounds::MusicLoop) continue;
        SCOPED_TRACE(id);
        auto clip = Sounds::Synthesize(id);
        const auto& s = clip->samples();
        ASSERT_GT(s.size(), 10u);
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f) << "a sound cut off mid-wave clicks";
    }
}

TEST(SoundsTest, MusicLoopJoinsEndToStartWithoutASeam) {
    auto clip = Sounds::Synthesize(Sounds::MusicLoop);
    const auto& s = clip->samples();
    ASSERT_GT(s.size(), 4u);
    size_t n = s.size();
    // Across the seam the wave moves no more than it does between neighbouring samples inside.
    float maxStep = 0;
    // The largest inner step is the yardstick for the seam: if it is 0.02, a last sample of 0.010
    // and a first of -0.005 pass, being 0.015 apart.
    for (size_t i = 1; i < n; ++i)
        maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep);
    // Pure silence would pass the seam check as 0 <= 0, so at least one of three spread samples
    // must be nonzero.
    EXPECT_GT(std::fabs(s[n / 2]) + std::fabs(s[n / 3]) + std::fabs(s[n / 4]), 0.0f)
        << "the loop is not silence";
}

TEST(SoundsTest, SynthesisIsRepeatableAndFollowsTheSampleRate) {
    auto a = Sounds::Synthesize(Sounds::GiftAwarded);
    auto b = Sounds::Synthesize(Sounds::GiftAwarded);
    // Exact equality, so any noise in the synthesis has to come out the same on each call.
    EXPECT_EQ(a->samples(), b->samples());
    auto low = Sounds::Synthesize(Sounds::LevelCompleted, 22050);
    EXPECT_EQ(low->frequency(), 22050);
    // A lower rate means fewer samples, not a shorter sound. The tolerance of 0.001 s is about 22
    // samples at 22050 Hz.
    EXPECT_NEAR(low->length(), Sounds::Synthesize(Sounds::LevelCompleted)->length(), 0.001);
}

}  // namespace

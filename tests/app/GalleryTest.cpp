// The gallery scene in a headless run: the frame shows its known content, its buttons play and
// switch sound, its scroll view scrolls, and the display language reaches its texts.

#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "Gallery.h"
#include "GalleryProbes.h"
#include "ReturningPlayer.h"
#include "Sounds.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "framework/SoundManager.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Engine::GameObject;

using LinkwellTest::Near;

// Runs the English gallery headless at 540 x 960 and checks what it draws, plays, scrolls and
// says. Input goes in through the headless pointer and wheel, frames are stepped by hand, and
// results are read back from the scene objects, the sound manager or an offscreen render. SetUp
// leaves the gallery at the top, so a test that needs the lower sections scrolls there first. The
// language test ends the first run and boots a second one in German.
class GalleryTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        Engine::HeadlessOptions options;
        options.display = {540, 960, 160.0f, {0, 0, 540, 960}};
        Boot(options);
        LinkwellTest::AnsweredAdConsent(data.path());
        Linkwell::BuildScene("English");
        Frames(2);
    }

    /// Taps the centre of a named object.
    void Tap(const std::string& name) {
        GameObject* o = scene().Find(name);
        ASSERT_TRUE(o) << name;
        Engine::Vector2 c = o->rectTransform().WorldRect().center();
        // The position is read once, before the press, so the release lands on the same point even
        // if the object moves in between.
        headless->PointerDown(c.x, c.y);
        Frames(1);
        headless->PointerUp(c.x, c.y);
        Frames(1);
    }

    // One-shot and looping sources are kept in separate lists, so both are searched; each match
    // adds one.
    int PlayingCount(const std::string& id) {
        int n = 0;
        auto* manager = Hollowpine::SoundManager::Instance();
        for (auto& p : manager->playingAudioSources())
            n += p.soundInfo.id == id;
        for (auto& p : manager->loopingAudioSources())
            n += p.soundInfo.id == id;
        return n;
    }
};

TEST_F(GalleryTest, TheFrameShowsTheKnownContent) {
    Engine::OffscreenRenderer frame(540, 960);
    frame.Render(scene());
    for (const auto& p : LinkwellTest::GalleryProbes(scene(), 960)) {
        SCOPED_TRACE(p.what);
        // A probe for a missing object carries the point -1,-1, and the trace then names the
        // object.
        EXPECT_TRUE(Near(frame.PixelAt(p.x, p.y), p.color, 3));
    }
    for (const auto& ink : LinkwellTest::GalleryInk(scene(), 960)) {
        SCOPED_TRACE(ink.what);
        int n = 0;
        // Counts the title's pixels close to the text colour; blended glyph edges mostly fall
        // outside the tolerance. A missing title yields an empty region, so the count stays 0 and
        // the check fails.
        for (int y = ink.y0; y < ink.y1; ++y)
            for (int x = ink.x0; x < ink.x1; ++x)
                n += Near(frame.PixelAt(x, y), ink.color, 8) ? 1 : 0;
        EXPECT_GT(n, 200) << "the title is drawn";
    }
    EXPECT_GT(frame.ui().stats().images, 100);
    EXPECT_GT(frame.ui().stats().texts, 10);
}

TEST_F(GalleryTest, PlayButtonPlaysTheChimeAndMusicStartsWithTheScene) {
    EXPECT_EQ(PlayingCount(Linkwell::Sounds::MusicLoop), 1);
    Tap("PlayButton");
    // Tap has already run two frames, so the chime must be longer than that to be counted here.
    EXPECT_EQ(PlayingCount(Linkwell::Sounds::LevelCompleted), 1);
    // The chime's source is cleaned up once it has ended.
    Frames(static_cast<int>(
        std::ceil(Linkwell::Sounds::Synthesize(Linkwell::Sounds::LevelCompleted)->length() * 60) +
        2));
    // The wait is the chime's length in frames at 60 a second, rounded up, plus two: a length of
    // 1.21 s would give 73 + 2 = 75 frames.
    EXPECT_EQ(PlayingCount(Linkwell::Sounds::LevelCompleted), 0);
    // The sound buttons are at the end of the scroll view.
    scene()
        .Find("GalleryScroll")
        ->GetComponent<Engine::ScrollRect>()
        ->SetVerticalNormalizedPosition(0);
    // Lets the scroll take effect before Tap reads the button's new place.
    Frames(1);
    Tap("Sound tile-placed");
    EXPECT_EQ(PlayingCount(Linkwell::Sounds::TilePlaced), 1);
}

TEST_F(GalleryTest, MusicButtonSwitchesTheMusicAndItsIcon) {
    // Looks the image up afresh on each call, so it reads the sprite of that moment.
    auto icon = [&] {
        return scene().Find("MusicButton")->Find("Icon")->GetComponent<Engine::Image>()->sprite;
    };
    EXPECT_EQ(icon(), "icon/music-on");
    Tap("MusicButton");
    EXPECT_FALSE(Hollowpine::SoundManager::Instance()->IsMusicOn());
    EXPECT_EQ(PlayingCount(Linkwell::Sounds::MusicLoop), 0);
    EXPECT_EQ(icon(), "icon/music-off");
    Tap("MusicButton");
    // Exactly one again: switching back on must not leave two loops running.
    EXPECT_EQ(PlayingCount(Linkwell::Sounds::MusicLoop), 1);
    EXPECT_EQ(icon(), "icon/music-on");
}

TEST_F(GalleryTest, TheSectionsScroll) {
    auto* scroll = scene().Find("GalleryScroll")->GetComponent<Engine::ScrollRect>();
    ASSERT_TRUE(scroll);
    // The normalized position runs from 1 at the top to 0 at the end, so scrolling down lowers it.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3) << "starts at the top";
    GameObject* swatch = scene().Find("Swatch 0");
    float before = swatch->rectTransform().WorldRect().center().y;
    headless->PointerDown(270, 300);
    for (int i = 1; i <= 10; ++i) {
        Frames(1);
        // Ten moves of 30 pixels carry the pointer from 300 up to 600, dragging the content with
        // it.
        headless->PointerMove(270, 300 + 30.0f * i);
    }
    headless->PointerUp(270, 600);
    // A second of frames lets any glide after the release run out.
    Frames(60);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.99f);
    // The drag covers 300 pixels; asking for 250 leaves room for movement spent before the drag
    // takes hold.
    EXPECT_GT(swatch->rectTransform().WorldRect().center().y, before + 250);
}

TEST_F(GalleryTest, TheMouseWheelScrollsTheSections) {
    GameObject* swatch = scene().Find("Swatch 0");
    float before = swatch->rectTransform().WorldRect().center().y;
    headless->Wheel(270, 480, -3);  // towards the player: further down the gallery
    Frames(1);
    // Three notches of 120 canvas units at half scale on a 540 x 960 display.
    EXPECT_NEAR(swatch->rectTransform().WorldRect().center().y, before + 180, 0.5f);
    // Ten notches back would be 600 pixels, far more than the 180 scrolled, so the content must
    // stop at its start and not overshoot, already on the next frame.
    headless->Wheel(270, 480, 10);
    Frames(1);
    EXPECT_NEAR(swatch->rectTransform().WorldRect().center().y, before, 0.5f) << "back at the top";
}

TEST_F(GalleryTest, EveryLanguageHasItsSentenceAndTheButtonFollowsTheLanguage) {
    for (const char* language :
         {"English", "Arabic", "Chinese", "French", "German", "Greek", "Italian", "Japanese",
          "Korean", "Portuguese", "Russian", "Spanish"}) {
        SCOPED_TRACE(language);
        GameObject* row = scene().Find(std::string("Language ") + language);
        ASSERT_TRUE(row);
        auto* sample = row->Find("Sample")->GetComponent<Engine::Text>();
        // size() counts bytes, not characters, so the bound only rules out missing or very short
        // samples.
        EXPECT_GT(sample->text.size(), 10u);
        EXPECT_EQ(sample->text.find("no sheet"), std::string::npos);
    }
    auto caption = [&] {
        return scene().Find("PlayButton")->Find("Label")->GetComponent<Engine::Text>()->text;
    };
    EXPECT_EQ(caption(), "Play");
    // The first run ends before the second boots. Objects found in the old scene must not be used
    // after this; caption is still usable because it searches the current scene on every call.
    runtime.reset();
    Engine::HeadlessOptions options;
    Boot(options);
    Linkwell::BuildScene("German");
    Frames(2);
    EXPECT_EQ(caption(), "Spielen");
}

}  // namespace

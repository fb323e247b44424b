// The level-complete popup: the header and the star, the gift bar toward the next gift, the gift
// box's opening and its way back, the next-level button after the last level, the back key, and
// the line it logs.

#include "progression/LevelCompletePopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "localization/LozalizationService.h"
#include "progression/GiftBox.h"
#include "progression/LevelCompleteResult.h"

namespace {

using Engine::GameObject;
using Hollowpine::Popup;
using Hollowpine::Linkwell::GiftBox;
using Hollowpine::Linkwell::LevelCompletePopup;
using Hollowpine::Linkwell::LevelCompleteResult;
using LinkwellTest::LogCapture;

constexpr float kStep = 0.05f;
constexpr float kBarArea = 500.0f;
constexpr float kBarMin = 40.0f;
constexpr float kEntrance = 0.25f;  // the popup's own show animation

// Builds the popup's object tree and the services it uses in code. Tests show a result through the
// popup manager, step the frames, then look at the tree. One popup instance serves several
// showings within a test, so state left over from one showing turns up in the next.
class LevelCompletePopupTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed step makes the timings below exact: 0.25 s is 5 frames.
        headless->SetFrameStep(kStep);
        GameObject::Create("SaveManager").AddComponent<Hollowpine::SaveManager>();
        GameObject::Create("Localization").AddComponent<Hollowpine::LozalizationService>("English");
        sound = &GameObject::Create("SoundManager").AddComponent<Hollowpine::SoundManager>();
        sound->soundInfos = {{"gift-awarded", Engine::AudioClip::Silent("gift", 1.0),
                              Hollowpine::SoundType::SoundEffect, false, 1.0f}};
        popups = &GameObject::Create("Popups").AddComponent<Hollowpine::PopupManager>();

        GameObject& root = GameObject::Create("LevelCompletePopup");
        popup = &root.AddComponent<LevelCompletePopup>();
        popup->animDuration = kEntrance;
        GameObject& card = GameObject::Create("Card", &root);
        popup->animContainer = &card;
        popup->numMovesText = &GameObject::Create("Header", &card).AddComponent<Engine::Text>();
        GameObject& star = GameObject::Create("Star", &card);
        popup->starEarnedImage = &star.AddComponent<Engine::CanvasGroup>();
        popup->nextLevelButton = &GameObject::Create("NextButton", &card);
        GameObject& area = GameObject::Create("GiftBar", &card);
        area.rectTransform().sizeDelta = {kBarArea, 40};
        fill = &GameObject::Create("Fill", &area);
        auto& bar = area.AddComponent<Hollowpine::ProgressBar>();
        bar.barFillArea = &area;
        bar.bar = fill;
        bar.minSize = kBarMin;
        popup->giftProgressBar = &bar;
        popup->giftProgressText =
            &GameObject::Create("GiftProgress", &card).AddComponent<Engine::Text>();

        holder = &GameObject::Create("GiftHolder", &card);
        GameObject& box = GameObject::Create("GiftBox", holder);
        // Scale and position differ from the defaults on purpose: the gift test can then tell a
        // box put back in its place from one that was merely reset.
        box.rectTransform().localScale = {0.3f, 0.3f, 1.0f};
        box.rectTransform().anchoredPosition = {10, 5};
        auto part = [&box](const char* name) {
            return &GameObject::Create(name, &box).AddComponent<Engine::CanvasGroup>();
        };
        Engine::CanvasGroup *base = part("Base"), *lid = part("Lid"), *content = part("Content");
        gift = &box.AddComponent<GiftBox>();
        gift->giftBase = base;
        gift->giftTop = lid;
        gift->giftContainer = content;
        // The content starts hidden, as in a closed box; the gift test expects it active only
        // after the opening.
        content->gameObject().SetActive(false);
        popup->giftBox = gift;

        GameObject& stage = GameObject::Create("GiftAnimation", &root);
        popup->giftAnimContainer = &stage.AddComponent<Engine::CanvasGroup>();
        popup->giftAnimBkgFade =
            &GameObject::Create("Dim", &stage).AddComponent<Engine::CanvasGroup>();
        // Off at the start, so Staged() turns true only when the gift sequence switches the stage
        // on.
        stage.SetActive(false);

        popups->AddPopup("level_complete", *popup);
        Frames(1);
    }

    /// A first completion of level `number` with `before` levels of the pack completed.
    static LevelCompleteResult FirstCompletion(int number, int before, bool star = false) {
        LevelCompleteResult r;
        r.moves = star ? 4 : 5;
        r.lines = 4;
        r.earnedStarNow = star;
        r.newFurthest = true;
        // Levels 25 and 50 bring a gift, 26 and 40 do not. This follows the level number, while
        // the bar's expected start follows the number of levels completed before.
        r.giftAwarded = number % 25 == 0;
        r.completedBefore = before;
        r.levelNumber = number;
        r.giftPeriod = 25;
        return r;
    }

    // Records how the popup closed as one string: the first output value, "-" when there is none,
    // and "cancelled " in front for a cancel. The first value must hold a std::string, or any_cast
    // throws.
    void Show(const LevelCompleteResult& result) {
        popups->Show(
            "level_complete", result.ToData(),
            [this](bool cancelled, const std::optional<Popup::Data>& out) {
                closed.push_back((cancelled ? "cancelled " : "") +
                                 (out && !out->empty() ? std::any_cast<std::string>(out->front())
                                                       : std::string("-")));
            });
    }

    // Rounds instead of truncating, since a quotient such as 0.25 / 0.05 may land just under 5 in
    // floating point and lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kStep))); }
    float BarWidth() const { return fill->rectTransform().sizeDelta.x; }
    // An empty bar is still kBarMin wide, so the fraction scales only the remaining 460 units: 7 /
    // 25 gives 40 + 460 * 0.28 = 168.8.
    static float Width(float fraction) { return kBarMin + (kBarArea - kBarMin) * fraction; }
    bool Staged() const { return popup->giftAnimContainer->gameObject().activeSelf(); }
    float StarAlpha() const { return popup->starEarnedImage->alpha; }

    Hollowpine::SoundManager* sound = nullptr;
    Hollowpine::PopupManager* popups = nullptr;
    LevelCompletePopup* popup = nullptr;
    GameObject* fill = nullptr;
    GameObject* holder = nullptr;
    GiftBox* gift = nullptr;
    std::vector<std::string> closed;
};

TEST_F(LevelCompletePopupTest, TheGiftBarMovesTowardTheNextGiftOnlyForANewFurthestLevel) {
    // A replay of level 3 with 10 completed must show 10 / 25: the bar counts completed levels,
    // not the number of the level played.
    LevelCompleteResult replay = FirstCompletion(3, 10);
    replay.newFurthest = false;
    struct Case {
        const char* what;
        LevelCompleteResult result;
        const char* text;
        float from, to;  // fractions of the bar
        float delay;     // after the show, before the bar moves; -1: no animation
    };
    // The bar waits 0.25 s after the entrance, or 1 s when a new star is shown first. Level 50
    // follows 49 completed levels, which is 24 into the second period, and must fill up to 25 / 25
    // rather than wrap to 0 / 25.
    const Case cases[] = {
        {"level 7 after 6", FirstCompletion(7, 6), "7 / 25", 6 / 25.0f, 7 / 25.0f,
         kEntrance + 0.25f},
        {"level 25 with the star", FirstCompletion(25, 24, true), "25 / 25", 24 / 25.0f, 1.0f,
         kEntrance + 1.0f},
        {"level 50", FirstCompletion(50, 49), "25 / 25", 24 / 25.0f, 1.0f, kEntrance + 0.25f},
        {"a replay of level 3 with 10 completed", replay, "10 / 25", 10 / 25.0f, 10 / 25.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.result);
        EXPECT_EQ(popup->giftProgressText->text, c.text);
        Frames(1);
        EXPECT_NEAR(BarWidth(), Width(c.from), 0.5f) << "at once";
        if (c.delay > 0) {
            // Stops two frames short of the expected start, then goes on to 0.25 s past it, about
            // halfway through the bar's movement. One level is 460 / 25 = 18.4 units wide, so the
            // margins of 1 leave room on both sides.
            Seconds(c.delay - 2 * kStep);
            EXPECT_NEAR(BarWidth(), Width(c.from), 0.5f) << "still, just before it moves";
            Seconds(2 * kStep + 0.25f);
            EXPECT_GT(BarWidth(), Width(c.from) + 1.0f) << "moving";
            EXPECT_LT(BarWidth(), Width(c.to) - 1.0f) << "moving";
        }
        Seconds(1.0f);
        EXPECT_NEAR(BarWidth(), Width(c.to), 0.5f);
        popup->HideWithAction("replay");
        Seconds(7.0f);  // past any gift
        // The next case shows the same popup, so there is no point in going on while this one is
        // still open.
        ASSERT_EQ(popup->state(), Popup::State::Hidden);
    }
}

TEST_F(LevelCompletePopupTest, TheStarShowsHowItWasEarnedAndTheHeaderSaysSo) {
    struct Case {
        const char* what;
        bool earnedNow, hadStar;
        float alphaAtOnce, alphaAfter;
        bool animated;
        const char* header;
    };
    // Only a star that is both earned now and not held before is animated and named in the header;
    // the third case earns it again and gets neither.
    const Case cases[] = {
        {"a first star", true, false, 0.0f, 1.0f, true, "Solved in 4 moves! You earned a star!"},
        {"a star earned before", false, true, 1.0f, 1.0f, false, "Solved in 4 moves!"},
        {"a star earned before, and again", true, true, 1.0f, 1.0f, false, "Solved in 4 moves!"},
        {"no star", false, false, 0.0f, 0.0f, false, "Solved in 4 moves!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelCompleteResult r = FirstCompletion(2, 1);
        // FirstCompletion gives 5 moves without a star, but the expected headers here all say 4.
        r.moves = 4;
        r.earnedStarNow = c.earnedNow;
        r.hadStar = c.hadStar;
        Show(r);
        EXPECT_EQ(popup->numMovesText->text, c.header);
        Frames(1);
        EXPECT_FLOAT_EQ(StarAlpha(), c.alphaAtOnce);
        const float scale = popup->starEarnedImage->gameObject().rectTransform().localScale.x;
        // A new star starts invisible and half as large again, then settles at normal size; the
        // others are at scale 1 from the first frame.
        EXPECT_FLOAT_EQ(scale, c.animated ? 1.5f : 1.0f);
        Seconds(kEntrance + 0.3f);
        if (c.animated) {
            EXPECT_GT(StarAlpha(), 0.0f) << "appearing once the popup is in";
            EXPECT_LT(StarAlpha(), 1.0f);
        }
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(StarAlpha(), c.alphaAfter);
        EXPECT_FLOAT_EQ(popup->starEarnedImage->gameObject().rectTransform().localScale.x, 1.0f);
        popup->HideWithAction("replay");
        Seconds(0.5f);
    }
}

TEST_F(LevelCompletePopupTest, AGiftOpensFullScreenAndTheBoxGoesBackForTheNextResult) {
    // Adds up to 1.25 s: the entrance, a pause of 0.25, the bar's 0.5 and another pause of 0.25.
    // That is 25 frames, so the checks below fall at frames 23 and 26.
    const float giftStarts = kEntrance + 0.25f + 0.5f + 0.25f;  // no star: the bar, then the gift
    Show(FirstCompletion(25, 24));
    // The routine covers the waiting time too, so it already runs while the stage is still off.
    EXPECT_TRUE(popup->GiveGiftAnimRoutine().IsRunning());
    Seconds(giftStarts - 2 * kStep);
    EXPECT_FALSE(Staged()) << "not before the bar has filled";
    EXPECT_TRUE(sound->playingAudioSources().empty());
    Seconds(3 * kStep);
    ASSERT_TRUE(Staged());
    // The box itself is moved from its holder to the stage, not copied, which is why it has to be
    // brought back later.
    EXPECT_EQ(gift->gameObject().parent(), &popup->giftAnimContainer->gameObject());
    ASSERT_EQ(sound->playingAudioSources().size(), 1u);
    EXPECT_EQ(sound->playingAudioSources()[0].soundInfo.id, "gift-awarded");
    EXPECT_TRUE(popup->GiftBoxAnimRoutine().IsRunning());

    // The box lands in the middle at full size, then opens: the lid goes, the content rises.
    Seconds(1.2f);
    EXPECT_NEAR(gift->rectTransform().anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(gift->rectTransform().localScale.x, 1.0f, 0.01f);
    Seconds(1.4f);
    EXPECT_FALSE(gift->giftTop->gameObject().activeSelf());
    EXPECT_TRUE(gift->giftContainer->gameObject().activeSelf());
    EXPECT_NEAR(gift->giftContainer->gameObject().rectTransform().anchoredPosition.y,
                GiftBox::ContentRise, 0.01f);
    Seconds(2.3f);
    EXPECT_FALSE(Staged()) << "the stage has faded away";
    // The fade ends with the stage switched off and its alpha back at 1; left at 0, the next gift
    // would play unseen.
    EXPECT_FLOAT_EQ(popup->giftAnimContainer->alpha, 1.0f);
    EXPECT_FALSE(popup->GiveGiftAnimRoutine().IsRunning());

    // The next result finds the box closed, back in its place.
    popup->HideWithAction("next_level");
    Seconds(0.5f);
    Show(FirstCompletion(26, 25));
    // No frame runs between Show and these checks, so the box must be restored within the call.
    // Level 26 brings no gift, so nothing moves the box again.
    EXPECT_EQ(gift->gameObject().parent(), holder);
    EXPECT_FLOAT_EQ(gift->rectTransform().localScale.x, 0.3f);
    EXPECT_EQ(gift->rectTransform().anchoredPosition, (Engine::Vector2{10, 5}));
    EXPECT_TRUE(gift->giftBase->gameObject().activeSelf());
    EXPECT_TRUE(gift->giftTop->gameObject().activeSelf());
    EXPECT_FALSE(gift->giftContainer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(gift->giftBase->alpha, 1.0f);
}

TEST_F(LevelCompletePopupTest, AGiftCutShortByClosingDoesNotCoverTheNextResult) {
    Show(FirstCompletion(25, 24));
    // 1.75 s after the show, half a second after the gift began at 1.25 s.
    Seconds(kEntrance + 1.5f);  // the box is on its way to the middle
    ASSERT_TRUE(Staged());
    popups->CloseActivePopup();  // the back key
    Seconds(0.5f);
    ASSERT_EQ(popup->state(), Popup::State::Hidden);
    // This result brings no gift of its own, so a stage seen from here on could only come from the
    // sequence that was cut short.
    LevelCompleteResult replay = FirstCompletion(25, 25);
    replay.newFurthest = false;
    replay.giftAwarded = false;
    Show(replay);
    Frames(1);
    EXPECT_FALSE(Staged());
    EXPECT_EQ(gift->gameObject().parent(), holder);
    Seconds(3.0f);
    EXPECT_FALSE(Staged()) << "nothing left running";
}

TEST_F(LevelCompletePopupTest, AfterAPacksLastLevelThereIsNoNextButtonAndBackStillSaysNext) {
    LogCapture log;
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last level" : "a level before the last");
        LevelCompleteResult r = FirstCompletion(40, 39, true);
        r.isLastLevel = last;
        Show(r);
        EXPECT_EQ(popup->nextLevelButton->activeSelf(), !last);
        // One log capture spans both passes, so the "last=" value keeps their lines apart. The
        // count of 1 also catches a line logged twice. Level 40 is no multiple of 25, hence
        // gift=0.
        EXPECT_EQ(log.Count(std::string("Level complete popup level=40 moves=4 lines=4 star=1 "
                                        "gift=0 last=") +
                            (last ? "1" : "0")),
                  1);
        Frames(2);
        EXPECT_TRUE(popups->CloseActivePopup()) << "the back key";
        // The recorded string has no "cancelled " in front, so back counts as a choice of
        // "next_level", even after the last level, where the button is hidden.
        EXPECT_EQ(closed.back(), "next_level") << "not a cancel";
        Seconds(0.5f);
    }
}

TEST_F(LevelCompletePopupTest, AResultShownAgainShowsItsOutcomeAtOnceAndItsGiftOnlyOnce) {
    // Level 25 solved with its first star and a gift, shown again after its solution: once when
    // the gift had opened, once when the popup had been closed before it could.
    for (const bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "after the gift" : "closed before the gift");
        // Made anew in each pass with shownAgain unset, so the gift is due again in the second
        // pass although it opened in the first.
        LevelCompleteResult r = FirstCompletion(25, 24, true);
        Show(r);
        // With a star the gift starts after 0.25 + 1 + 0.5 + 0.25 = 2 s. Waiting 7 s lets it
        // finish; 0.5 s closes the popup well before it.
        Seconds(waited ? 7.0f : 0.5f);
        EXPECT_FALSE(Staged());
        popup->HideWithAction("show_solution");
        Seconds(1.0f);
        ASSERT_EQ(popup->state(), Popup::State::Hidden);

        // giftAwarded is still true in the result, so whether the gift opens now has to depend on
        // what happened in the first showing.
        r.shownAgain = true;
        Show(r);
        EXPECT_EQ(popup->numMovesText->text, "Solved in 4 moves! You earned a star!");
        EXPECT_EQ(popup->giftProgressText->text, "25 / 25");
        Frames(1);
        EXPECT_FLOAT_EQ(StarAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(popup->starEarnedImage->gameObject().rectTransform().localScale.x, 1.0f);
        EXPECT_NEAR(BarWidth(), Width(1.0f), 0.5f);
        bool staged = false;
        // Looks at each of the 80 frames, 4 s in all, because the stage switches itself off again
        // and a single check at the end could miss it.
        for (int i = 0; i < 80; ++i) {
            Seconds(kStep);
            staged = staged || Staged();
        }
        EXPECT_EQ(staged, !waited) << "the gift opens once";
        EXPECT_NEAR(BarWidth(), Width(1.0f), 0.5f);
        popup->HideWithAction("next_level");
        Seconds(7.0f);
    }
}

}  // namespace

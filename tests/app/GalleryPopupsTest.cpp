// The gallery's screens and popups, driven the way a player drives them: the section's buttons
// open the settings popup, the message popup, the 1,000-row list and the more-games screen; the
// back key closes popups first and then goes back; the list keeps few views however far it is
// flung; and the command line's safe area reaches the display.

#include "GalleryPopups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "EngineFixture.h"
#include "Gallery.h"
#include "GalleryProbes.h"
#include "NativeDialogs.h"
#include "ReturningPlayer.h"
#include "Theme.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"
#include "framework/SettingsPopup.h"
#include "framework/SoundManager.h"
#include "sdl/OffscreenRenderer.h"
#include "services/analytics/Analytics.h"
#include "services/version/Version.h"

namespace {

using Engine::GameObject;
using Hollowpine::Popup;
using Hollowpine::PopupManager;
using Hollowpine::ScreenManager;

// Drives the gallery through synthetic pointer and back-key input and checks the popups, screens
// and analytics that result. SetUp builds the English gallery on a 540 x 960 display and scrolls
// to its end, so each test starts with the section's buttons in reach. Tap and Back run frames
// themselves, so a check right after them sees a transition that has just begun, and Frames(30)
// lets it finish. Pointer positions use the same upward y as WorldRect, while rendered pixels
// count down from the top. The last test needs no scene and checks only the command line's safe
// area.
class GalleryPopupsTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        Engine::HeadlessOptions options;
        options.display = {540, 960, 160.0f, {0, 0, 540, 960}};
        Boot(options);
        LinkwellTest::AnsweredAdConsent(data.path());
        Linkwell::BuildScene("English");
        Frames(2);
        scene()
            .Find("GalleryScroll")
            ->GetComponent<Engine::ScrollRect>()
            ->SetVerticalNormalizedPosition(0);  // the section is the last one
        // Gives the scroll view a frame to move its content; the taps read the buttons' rectangles
        // afterwards.
        Frames(1);
    }

    void Tap(const std::string& name) {
        GameObject* o = scene().Find(name);
        // ASSERT_TRUE in a helper leaves only the helper, so after a missing object the test goes
        // on without the tap.
        ASSERT_TRUE(o) << name;
        Tap(o->rectTransform().WorldRect().center());
    }
    void Tap(Engine::Vector2 c) {
        headless->PointerDown(c.x, c.y);
        // Press and release fall in separate frames, so the interface sees the button held before
        // it is let go.
        Frames(1);
        headless->PointerUp(c.x, c.y);
        Frames(1);
    }
    void Back() {
        headless->PressBack();
        Frames(1);
    }
    // The id must belong to a popup the manager knows, because the result is dereferenced at once.
    Popup& PopupOf(const std::string& id) { return *PopupManager::Instance()->GetPopupById(id); }
    std::string Current() { return ScreenManager::Instance()->CurrentScreenId(); }
};

TEST_F(GalleryPopupsTest, SettingsPopupOpensOverADimmedGalleryAndTheBackKeyClosesIt) {
    Tap("ShowSettings");
    Popup& settings = PopupOf("settings");
    // Two frames after the press the popup is still on its way in; thirty more bring it to Shown.
    EXPECT_EQ(settings.state(), Popup::State::Showing);
    Frames(30);
    EXPECT_EQ(settings.state(), Popup::State::Shown);

    Engine::OffscreenRenderer frame(540, 960);
    frame.Render(scene());
    // The card in the middle, the gallery's header dimmed behind the backdrop.
    Engine::Rect card = scene().Find("SettingsPopup")->Find("Card")->rectTransform().WorldRect();
    // PixelAt counts rows from the top, hence 960 minus the world y. Twelve pixels in from the
    // card's left edge at mid-height, the card's own colour must show.
    EXPECT_TRUE(LinkwellTest::Near(
        frame.PixelAt(static_cast<int>(card.xMin()) + 12, 960 - static_cast<int>(card.center().y)),
        Linkwell::Theme::Panel, 4));
    const std::uint32_t header = frame.PixelAt(100, 40);
    // Shifting by 8 takes green out of 0xAARRGGBB. The header must be more than ten levels darker
    // than the plain panel colour, so a rounding difference cannot pass for dimming.
    EXPECT_LT(static_cast<int>((header >> 8) & 0xFF),
              static_cast<int>(std::lround(Linkwell::Theme::Panel.g * 255)) - 10)
        << "the gallery is dimmed";
    EXPECT_EQ(
        scene().Find("VersionText")->GetComponent<Engine::Text>()->text,
        "Version: " + Engine::Application::version() + " (" + Orrery::Version::BuildNumber + ")");

    // Tapping the music row switches the music off; the back key closes the popup, not the game.
    Tap("MusicRow");
    EXPECT_FALSE(Hollowpine::SoundManager::Instance()->IsMusicOn());
    Back();
    EXPECT_EQ(settings.state(), Popup::State::Hidding);
    EXPECT_FALSE(Engine::Application::quitRequested());
    Frames(30);
    // The popup object stays in the scene after closing and is only deactivated, so Find still
    // returns it.
    EXPECT_FALSE(scene().Find("SettingsPopup")->activeSelf());
}

TEST_F(GalleryPopupsTest, MessagePopupClosesWithItsButtonOrABackdropTap) {
    Tap("ShowPopup");
    Frames(30);
    Popup& message = PopupOf("reward_ad_granted");
    ASSERT_EQ(message.state(), Popup::State::Shown);
    Tap("OkButton");
    EXPECT_EQ(message.state(), Popup::State::Hidding);
    // The closing animation has to end before the same popup is opened again for the second way of
    // closing it.
    Frames(30);
    Tap("ShowPopup");
    Frames(30);
    Tap(Engine::Vector2{270, 60});  // on the backdrop, above the card
    EXPECT_EQ(message.state(), Popup::State::Hidding);
}

TEST_F(GalleryPopupsTest, LevelListSlidesInScrollsWithFewViewsAndGoesBack) {
    Tap("ShowList");
    // The current screen changes with the tap itself, before the slide has finished.
    EXPECT_EQ(Current(), "list");
    Frames(30);
    GameObject* scroll = scene().Find("ListScroll");
    auto* scrollRect = scroll->GetComponent<Engine::ScrollRect>();
    GameObject* content = scrollRect->content.Get();
    // Every row exists as a child of the content from the start; what comes and goes are the views
    // inside the rows, which the lambda below counts as grandchildren.
    ASSERT_EQ(content->childCount(), Linkwell::kGalleryListRows);

    auto views = [&] {
        int n = 0;
        for (int i = 0; i < content->childCount(); ++i)
            n += content->GetChild(i).childCount();
        return n;
    };
    const int atTop = views();
    // Without a lower bound, a list that showed nothing would pass the limit checked during the
    // flings.
    EXPECT_GE(atTop, 5);
    // Flung hard several times, the list travels far and never holds more than a window's views.
    Engine::Rect r = scroll->rectTransform().WorldRect();
    for (int fling = 0; fling < 4; ++fling) {
        headless->PointerDown(r.center().x, r.yMin() + 20);
        for (int i = 1; i <= 4; ++i) {
            Frames(1);
            // Four moves of 90 pixels go from 20 to 380 above the lower edge, and the release
            // comes at that same 380, so it adds no jump of its own.
            headless->PointerMove(r.center().x, r.yMin() + 20 + 90.0f * i);
        }
        headless->PointerUp(r.center().x, r.yMin() + 380);
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            // Checked on every frame of the glide, not just at rest. One extra view is allowed
            // because a window that cuts through rows at both ends touches one more than a window
            // aligned with the top.
            ASSERT_LE(views(), atTop + 1);
        }
    }
    // Proves that the flings moved the list; one that stood still would keep the view limit
    // trivially.
    EXPECT_GT(content->rectTransform().anchoredPosition.y, 20 * Linkwell::kGalleryRowHeight);

    Back();
    EXPECT_EQ(Current(), "main");
    Frames(30);

    // A native dialog over the gallery takes the key first.
    auto dialogs = std::make_shared<Linkwell::DesktopNativeUI>("");
    dialogs->ShowDialog("Title", "Message", "OK");
    Frames(2);
    Back();
    // One press closes the dialog and nothing else. Only the second press, with no dialog left and
    // the gallery as the current screen, may ask to quit.
    EXPECT_FALSE(Linkwell::DesktopNativeUI::IsDialogOpen());
    EXPECT_FALSE(Engine::Application::quitRequested());
    Frames(30);
    Back();
    EXPECT_TRUE(Engine::Application::quitRequested()) << "back on the gallery quits";
}

TEST_F(GalleryPopupsTest, MoreGamesOpensItsStoreAddressesAndClosesGoingBack) {
    Tap("ShowMoreGames");
    Frames(30);
    EXPECT_EQ(Current(), "crossPromo");
    GameObject* panel = scene().Find("CrossPromoPanel");
    ASSERT_TRUE(panel->activeSelf());
    GameObject* content = panel->Find("Content");
    ASSERT_TRUE(content->activeSelf());
    ASSERT_GT(content->childCount(), 0);
    Tap(content->GetChild(0).rectTransform().WorldRect().center());
    // rfind with position 0 can match only at the start, so this tests that the address begins
    // with https.
    EXPECT_EQ(Engine::Application::lastOpenedUrl().rfind("https://", 0), 0u)
        << Engine::Application::lastOpenedUrl();
    Back();
    EXPECT_EQ(Current(), "main");
    // Checked without waiting: the content is switched off as soon as the screen goes back.
    EXPECT_FALSE(content->activeSelf());
}

/// Keeps the names of the events sent, and the "music" parameter of "settings_applied".
class EventLog : public Tarnwick::IAnalytics {
public:
    std::vector<std::string> names;
    // Stays -1 until an event carries the parameter, which keeps "never reported" apart from 0 for
    // off.
    int music = -1;
    void SendCustomEvent(const std::string& name, const Tarnwick::EventParams* params) override {
        if (name.rfind("ads_", 0) == 0) return;  // the ads report their own loading meanwhile
        names.push_back(name);
        // params may be null. The value must be stored as a 32-bit integer, since any_cast throws
        // on another type; a later event overwrites an earlier one.
        if (name == "settings_applied" && params)
            if (const std::any* m = params->Find("music")) music = std::any_cast<std::int32_t>(*m);
    }
    void OnMinimized(bool) override {}
};

TEST_F(GalleryPopupsTest, TheSettingsAndMoreGamesReportTheirAnalyticsEvents) {
    Tarnwick::Analytics::Reset();
    auto events = std::make_shared<EventLog>();
    // Registered after SetUp has built the scene, so events sent during the start are not in the
    // log.
    Tarnwick::Analytics::RegisterProvider(events);
    Tap("ShowSettings");
    Frames(30);
    Tap("MusicRow");
    Back();
    Frames(30);
    Tap("ShowMoreGames");
    Frames(30);
    Back();
    Tarnwick::Analytics::Reset();
    // The whole vector is compared, so a repeated, missing or reordered event fails. The local
    // shared pointer keeps the log readable after the reset.
    EXPECT_EQ(events->names, (std::vector<std::string>{"settings_opened", "settings_applied",
                                                       "more_games_opened"}));
    EXPECT_EQ(events->music, 0) << "the music was switched off";
}

TEST(SafeAreaOption, InsetsBecomeTheSafeArea) {
    struct Case {
        std::vector<std::string> args;
        Engine::Rect safeArea;
        std::string error;
    };
    // Insets come as left, top, right, bottom, and the rectangle's y is the bottom inset. For
    // 10,20,30,40 on 400 x 800 that gives x 10, y 40, width 400 - 10 - 30 = 360 and height 800 -
    // 20 - 40 = 740; the size follows the insets there, so option order must not matter. In the
    // last case 500 + 460 uses up all 960 rows.
    const Case cases[] = {
        {{"--size", "1080x2400"}, {0, 0, 1080, 2400}, ""},
        {{"--size", "1080x2400", "--safe-area", "0,120,0,60"}, {0, 60, 1080, 2220}, ""},
        {{"--safe-area", "10,20,30,40", "--size", "400x800"}, {10, 40, 360, 740}, ""},
        {{"--safe-area", "1,2,3"}, {}, "option --safe-area wants L,T,R,B in pixels, got '1,2,3'"},
        {{"--safe-area", "0,-4,0,0"}, {}, "option --safe-area wants L,T,R,B"},
        {{"--size", "540x960", "--safe-area", "0,500,0,460"},
         {},
         "option --safe-area leaves nothing of the display"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cl = Linkwell::ParseCommandLine(c.args, error);
        // A case that names a message must fail to parse; its safeArea is not looked at.
        if (!c.error.empty()) {
            EXPECT_FALSE(cl);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(Linkwell::SafeAreaOf(*cl), c.safeArea);
    }
}

}  // namespace

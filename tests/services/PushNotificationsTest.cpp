// The evening reminder on a clock the test sets: when it is scheduled, that at most one is
// pending, its texts in the language of the moment, and its showing while the game runs in the
// background.

#include "services/notifications/PushNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "localization/Localization.h"
#include "localization/LozalizationService.h"

namespace {

using namespace std::chrono_literals;
using Hollowpine::Localization;
using Hollowpine::Linkwell::PushNotifications;
using std::chrono::system_clock;

/// A local date and time.
system_clock::time_point Local(int year, int month, int day, int hour, int minute) {
    // std::tm counts years from 1900 and months from 0, so June 2024 goes in as tm_year 124 and
    // tm_mon 5.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // -1 lets mktime work out whether daylight saving applies on that date. A fixed 0 could shift
    // summer times by an hour in zones that have it.
    t.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&t));
}

// The service takes ownership of its presenter, so the texts go into a vector the fixture keeps
// and the tests can read. That vector must outlive the Recorder.
class Recorder : public Platform::NotificationPresenter {
public:
    explicit Recorder(std::vector<std::string>& shown) : shown_(shown) {}
    bool Open() override { return true; }
    void Show(const Platform::NotificationChannel&, const Platform::LocalNotification& n) override {
        shown_.push_back(n.title + " / " + n.text);
    }

private:
    std::vector<std::string>& shown_;
};

// Gives each test its own service, with its file in the temporary data folder, a clock read from
// `now` and a Recorder in place of real notifications. Time moves only when a test assigns `now`.
class PushNotificationsTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The localization instance is shared by the whole process, so a language chosen by an
        // earlier test must be dropped before the sheets are loaded again.
        Localization::Instance() = Localization();
        Hollowpine::LozalizationService::UseEngineResources();
        Localization::Instance().Load();
        service = std::make_shared<Platform::LocalNotificationService>(
            (data.path() / "notifications.json").string(), std::make_unique<Recorder>(shown),
            [this] { return now; });
        PushNotifications::UseService(service);
    }
    void TearDown() override {
        // The service's clock captures this fixture and its Recorder refers to `shown`, so it is
        // taken out of use before either goes away.
        PushNotifications::UseService(nullptr);
        EngineTest::TearDown();
        Localization::Instance() = Localization();
    }

    PushNotifications& Component() {
        return Engine::GameObject::Create("PushNotifications").AddComponent<PushNotifications>();
    }
    // The frame after the pause gives the game a turn in the background before the test looks at
    // the schedule.
    void Background() {
        headless->Pause();
        Frames(1);
    }
    void Foreground() {
        headless->Resume();
        Frames(1);
    }
    // at(0) throws when nothing is scheduled, so a missing reminder fails the test instead of
    // reading past the end.
    const Platform::LocalNotification& Pending() const {
        return service->Scheduled().at(0).notification;
    }

    // Ninety minutes before the 19:30 reminder, so a test that leaves the clock alone gets one for
    // the same evening.
    system_clock::time_point now = Local(2024, 6, 20, 18, 0);
    // Declared before `service`, so it is destroyed after it, and the Recorder's reference stays
    // valid for as long as the service lives.
    std::vector<std::string> shown;
    std::shared_ptr<Platform::LocalNotificationService> service;
};

TEST_F(PushNotificationsTest, GoingToTheBackgroundSchedulesTheNextEveningReminder) {
    // 19:30 itself already counts as past: 19:29 gives the same evening, 19:30 the next. The 30
    // June case checks that the following day carries into July.
    struct Case {
        const char* what;
        system_clock::time_point backgroundAt;
        system_clock::time_point expected;
    } cases[] = {
        {"at 18:00", Local(2024, 6, 20, 18, 0), Local(2024, 6, 20, 19, 30)},
        {"at 19:29", Local(2024, 6, 20, 19, 29), Local(2024, 6, 20, 19, 30)},
        {"at 19:30 exactly", Local(2024, 6, 20, 19, 30), Local(2024, 6, 21, 19, 30)},
        {"at 23:10", Local(2024, 6, 20, 23, 10), Local(2024, 6, 21, 19, 30)},
        {"on the last day of the month", Local(2024, 6, 30, 20, 0), Local(2024, 7, 1, 19, 30)},
    };
    // One component goes through all the cases, so each pass must end with Foreground() or the
    // next would start with a reminder still pending.
    auto& push = Component();
    for (const Case& c : cases) {
        now = c.backgroundAt;
        Background();
        ASSERT_EQ(service->Scheduled().size(), 1u) << c.what;
        EXPECT_EQ(Pending().fireTime, c.expected) << c.what;
        EXPECT_EQ(Pending().repeatInterval, std::chrono::seconds(24h)) << c.what;
        // The component has to remember the id the service gave, since that is its handle on the
        // pending reminder.
        EXPECT_EQ(push.identifier, service->Scheduled()[0].id) << c.what;
        Foreground();
    }
}

TEST_F(PushNotificationsTest, TheReminderAndItsChannelAreAsTheGameDescribesThem) {
    Component();
    Background();
    ASSERT_EQ(service->Scheduled().size(), 1u);
    const auto& s = service->Scheduled()[0];
    EXPECT_EQ(s.channelId, "EveningBonus");
    EXPECT_EQ(s.notification.smallIcon, "ic_stat_android_push_icon3x");
    EXPECT_EQ(s.notification.largeIcon, "icon_1");
    EXPECT_EQ(s.notification.number, 1);
    EXPECT_FLOAT_EQ(s.notification.color.r, 44 / 255.0f);
    EXPECT_FLOAT_EQ(s.notification.color.g, 148 / 255.0f);
    EXPECT_FLOAT_EQ(s.notification.color.b, 244 / 255.0f);
    EXPECT_FLOAT_EQ(s.notification.color.a, 0.0f);
    const Platform::NotificationChannel* channel = service->FindChannel("EveningBonus");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name, "Linkwell");
    EXPECT_EQ(channel->description, "Linkwell notifications");
    // The cast compares the enum's underlying number, so renumbering the enumerators fails here
    // even if their names stay.
    EXPECT_EQ(static_cast<int>(channel->importance), 4);
    EXPECT_TRUE(channel->canBypassDnd);
    EXPECT_TRUE(channel->canShowBadge);
    EXPECT_FALSE(channel->enableLights);
    EXPECT_TRUE(channel->enableVibration);
    EXPECT_TRUE(channel->vibrationPattern.empty());
    EXPECT_EQ(static_cast<int>(channel->lockScreenVisibility), 0);
}

TEST_F(PushNotificationsTest, ComingBackCancelsAndAtMostOneIsEverPending) {
    auto& push = Component();
    Background();
    // Copied, because `push` is a reference and its identifier changes at the next scheduling.
    int first = push.identifier;
    Foreground();
    EXPECT_TRUE(service->Scheduled().empty());
    Background();
    ASSERT_EQ(service->Scheduled().size(), 1u);
    // A new reminder gets a higher id than the cancelled one; ids are not reused.
    EXPECT_GT(push.identifier, first);
    // A second pause without a resume in between still leaves one.
    push.OnApplicationPause(true);
    EXPECT_EQ(service->Scheduled().size(), 1u);
}

TEST_F(PushNotificationsTest, TheTextsAreThoseOfTheLanguageActiveAtBackgrounding) {
    Component();
    // Set before the pause, because the texts are fixed when the reminder is scheduled.
    Localization::Instance().SetLanguage("German");
    Background();
    EXPECT_EQ(Pending().title, "Dein nächstes Rätsel wartet");
    EXPECT_EQ(Pending().text, *Localization::Instance().Sheet().Find("German", "PUSH_MSG"));
    // Resuming cancels the German reminder, so the next pause has to build a new one from the
    // language set in between.
    Foreground();
    Localization::Instance().SetLanguage("Japanese");
    Background();
    EXPECT_EQ(Pending().title, *Localization::Instance().Sheet().Find("Japanese", "PUSH_TITLE"));
    EXPECT_EQ(Pending().text, *Localization::Instance().Sheet().Find("Japanese", "PUSH_MSG"));
}

TEST_F(PushNotificationsTest, ADueReminderShowsWhileInTheBackgroundOnceAPlayerHasCompletedALevel) {
    // Must exist before the component, whose creation already logs the REGISTER line counted
    // below.
    LinkwellTest::LogCapture log;
    // Also needed before creation: without a completed level the service stays uninitialised and
    // nothing is shown.
    Engine::Preferences::SetInt("CompletedLevels", 1);
    Component();  // its creation initialises the service
    EXPECT_EQ(log.Count("REGISTER"), 1);
    EXPECT_TRUE(service->IsInitialized());

    Background();
    now = Local(2024, 6, 20, 19, 29);
    Frames(1);
    EXPECT_TRUE(shown.empty());
    now = Local(2024, 6, 20, 19, 30);
    // Three frames at the same due time must give one showing, not one per frame.
    Frames(3);
    EXPECT_EQ(shown, std::vector<std::string>{"Your next puzzle is waiting / Take a break and "
                                              "solve a level or two tonight!"});
    // Showing does not use the reminder up: the 24-hour repeat moves it from 20 June to 21 June,
    // 19:30.
    EXPECT_EQ(Pending().fireTime, Local(2024, 6, 21, 19, 30));
}

TEST_F(PushNotificationsTest, ANewPlayerIsNotShownReminders) {
    LinkwellTest::LogCapture log;
    Component();
    PushNotifications::InitLocalNotifications();
    // One line from the component's creation and one from the direct call. REGISTER is logged even
    // though the service is left uninitialised.
    EXPECT_EQ(log.Count("REGISTER"), 2);
    EXPECT_FALSE(service->IsInitialized());
    Background();
    // Half an hour past the due time, so an empty list means the reminder was held back, not that
    // it was still to come.
    now = Local(2024, 6, 20, 20, 0);
    Frames(2);
    EXPECT_TRUE(shown.empty());
}

}  // namespace

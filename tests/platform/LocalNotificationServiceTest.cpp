// The notification schedule: kept in a file in the data folder across runs, ids, channels,
// cancelling, and what falls due on a clock the test sets.

#include "platform/notifications/LocalNotificationService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Files.h"

namespace {

using namespace std::chrono_literals;
using Platform::LocalNotification;
using Platform::LocalNotificationService;
using Platform::NotificationChannel;

/// Keeps what it was asked to show.
class Recorder : public Platform::NotificationPresenter {
public:
    // The service owns its recorder, so the titles go into a list that belongs to the test. That
    // list must outlive the service, and it can still be read when the service is gone. With
    // `opens` false the recorder plays a presenter that fails to open.
    explicit Recorder(std::vector<std::string>& shown, bool opens = true)
        : shown_(shown), opens_(opens) {}
    bool Open() override { return opens_; }
    void Show(const NotificationChannel& channel, const LocalNotification& n) override {
        shown_.push_back(channel.id + ": " + n.title);
    }

private:
    std::vector<std::string>& shown_;
    bool opens_;
};

class ScheduleTest : public ::testing::Test {
protected:
    // Each call builds a new service on the same file, which stands for another run of the
    // program. The clock is read through `this` at each call, so changing `now` moves time for
    // services that already exist.
    std::unique_ptr<LocalNotificationService> Make(bool opens = true) {
        return std::make_unique<LocalNotificationService>(
            file, std::make_unique<Recorder>(shown, opens), [this] { return now; });
    }
    static NotificationChannel Channel(const std::string& id) {
        NotificationChannel c;
        c.id = id;
        c.name = "Linkwell";
        c.description = "Linkwell notifications";
        c.importance = Platform::NotificationImportance::High;
        c.canBypassDnd = true;
        c.enableVibration = true;
        c.lockScreenVisibility = Platform::LockScreenVisibility::Private;
        return c;
    }
    LocalNotification Reminder(const std::string& title, std::chrono::seconds in,
                               bool repeat = false) {
        LocalNotification n;
        n.title = title;
        n.text = "text of " + title;
        n.smallIcon = "ic_stat_android_push_icon3x";
        n.largeIcon = "icon_1";
        // Relative to the test's clock at the moment of the call, so a reminder made after `now`
        // has moved fires correspondingly later.
        n.fireTime = now + in;
        if (repeat) n.repeatInterval = 24h;
        n.number = 1;
        n.color = {44 / 255.0f, 148 / 255.0f, 244 / 255.0f, 0};
        return n;
    }

    // Declared before `file`, because members are initialised in this order and the path is built
    // from the folder.
    LinkwellTest::TempDir data;
    std::string file = (data.path() / "notifications.json").string();
    // A fixed starting point keeps the results independent of the real time.
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point(std::chrono::seconds(1'718'900'000));
    std::vector<std::string> shown;
};

TEST_F(ScheduleTest, TheScheduleOutlivesTheRunThatMadeIt) {
    {
        auto service = Make();
        service->RegisterChannel(Channel("EveningBonus"));
        EXPECT_EQ(service->SendNotification(Reminder("a", 1h, true), "EveningBonus"), 1);
        EXPECT_EQ(service->SendNotification(Reminder("b", 2h), "EveningBonus"), 2);
    }
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    auto next = Make();
    ASSERT_EQ(next->Scheduled().size(), 2u);
    const auto& a = next->Scheduled()[0];
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(a.channelId, "EveningBonus");
    EXPECT_EQ(a.notification.title, "a");
    EXPECT_EQ(a.notification.text, "text of a");
    EXPECT_EQ(a.notification.smallIcon, "ic_stat_android_push_icon3x");
    EXPECT_EQ(a.notification.largeIcon, "icon_1");
    EXPECT_EQ(a.notification.fireTime, now + 1h);
    EXPECT_EQ(a.notification.repeatInterval, std::chrono::seconds(24h));
    EXPECT_EQ(a.notification.number, 1);
    // Compared with a small tolerance, as the colour has been written to the file and read back.
    EXPECT_FLOAT_EQ(a.notification.color.b, 244 / 255.0f);
    EXPECT_FALSE(next->Scheduled()[1].notification.repeatInterval.has_value());
    const NotificationChannel* channel = next->FindChannel("EveningBonus");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->importance, Platform::NotificationImportance::High);
    EXPECT_EQ(channel->lockScreenVisibility, Platform::LockScreenVisibility::Private);
    EXPECT_TRUE(channel->canBypassDnd);
    EXPECT_FALSE(channel->enableLights);
    // Ids keep counting up in the new run, also after everything was cancelled.
    next->CancelAllNotifications();
    // The schedule is empty at this point, so the 3 shows that the counter itself is stored and
    // not worked out from the entries that remain.
    EXPECT_EQ(next->SendNotification(Reminder("c", 1h), "EveningBonus"), 3);
    // `next` is still alive here, so the new entry must already be in the file before the service
    // is destroyed.
    EXPECT_EQ(Make()->Scheduled().size(), 1u);
}

TEST_F(ScheduleTest, DueRemindersAreShownOnceAndRepeatingOnesMoveOn) {
    auto service = Make();
    ASSERT_TRUE(service->Initialize());
    service->RegisterChannel(Channel("EveningBonus"));
    service->SendNotification(Reminder("daily", 1h, true), "EveningBonus");
    service->SendNotification(Reminder("once", 1h), "EveningBonus");
    service->SendNotification(Reminder("later", 5h), "EveningBonus");

    EXPECT_EQ(service->DeliverDue(), 0);
    now += 1h;
    // Both reminders are set for exactly this moment, so a fire time equal to the clock counts as
    // due.
    EXPECT_EQ(service->DeliverDue(), 2);
    EXPECT_EQ(service->DeliverDue(), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"EveningBonus: daily", "EveningBonus: once"}));
    // The single reminder is gone after its show; the daily one and the later one remain.
    ASSERT_EQ(service->Scheduled().size(), 2u);
    EXPECT_EQ(service->Scheduled()[0].notification.fireTime, now + 24h);

    // Three days later (nothing ran meanwhile): one show, not a burst, and the next one is still
    // at the same time of day.
    now += 72h + 30min;
    shown.clear();
    EXPECT_EQ(service->DeliverDue(), 2);
    // The daily reminder comes first although the other was due earlier, at 5 hours against 25, so
    // the order is that of the schedule and not of the fire times.
    EXPECT_EQ(shown, (std::vector<std::string>{"EveningBonus: daily", "EveningBonus: later"}));
    EXPECT_EQ(service->Scheduled()[0].notification.fireTime, now - 30min + 24h);
    // A fresh service reads the moved time from the file, so delivering also has to save.
    EXPECT_EQ(Make()->Scheduled()[0].notification.fireTime, now - 30min + 24h);
}

TEST_F(ScheduleTest, NothingIsShownByAServiceThatCouldNotOpen) {
    auto closed = Make(false);
    EXPECT_FALSE(closed->Initialize());
    closed->RegisterChannel(Channel("EveningBonus"));
    closed->SendNotification(Reminder("daily", 1min, true), "EveningBonus");
    now += 2min;
    EXPECT_EQ(closed->DeliverDue(), 0);
    EXPECT_TRUE(shown.empty());
    // The repeat moves on although nothing was shown: it was due a minute ago, and the next time
    // is 24 hours after that.
    EXPECT_EQ(closed->Scheduled()[0].notification.fireTime, now - 1min + 24h);
}

TEST_F(ScheduleTest, ANotificationNeedsARegisteredChannel) {
    LinkwellTest::LogCapture log;
    auto service = Make();
    // The refusal is -1, which cannot be mistaken for an id, as those count up from 1.
    EXPECT_EQ(service->SendNotification(Reminder("lost", 1h), "Nowhere"), -1);
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_EQ(log.CountContaining("No channel \"Nowhere\""), 1);
}

TEST_F(ScheduleTest, AnUnreadableScheduleIsKeptAsideAndStartsEmpty) {
    std::ofstream(file) << "{\"notifications\": [";
    // Started before the service is made, because the file is read, and the error logged, during
    // construction.
    LinkwellTest::LogCapture log;
    auto service = Make();
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_EQ(log.CountContaining("cannot be read"), 1);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().rfind("notifications.json.unreadable-", 0) == 0) {
            ++kept;
            // The broken text must survive unchanged under its new name, so that nothing of the
            // old schedule is lost.
            EXPECT_EQ(Engine::Files::ReadAllText(entry.path().string()), "{\"notifications\": [");
        }
    EXPECT_EQ(kept, 1);
    service->RegisterChannel(Channel("EveningBonus"));
    // The counter was part of what could not be read, so ids start again at 1.
    EXPECT_EQ(service->SendNotification(Reminder("fresh", 1h), "EveningBonus"), 1);
}

}  // namespace

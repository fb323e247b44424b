#pragma once
// Local notifications: channels and scheduled, optionally repeating notifications, kept in a
// schedule file in the data folder so that a crash or a restart never loses or tears it.
//
//   service.RegisterChannel(channel);
//   int id = service.SendNotification(notification, channel.id);
//   service.CancelAllNotifications();
//
// The schedule file is JSON, rewritten whole and atomically after every change:
//
//   {"next_id": 3, "channels": [{"id": "EveningBonus", "name": ..., "importance": 4, ...}],
//    "notifications": [{"id": 2, "channel": "EveningBonus", "title": ..., "text": ...,
//                       "fire_time": 1718990000, "repeat_seconds": 86400, ...}]}
//
// with fire times in seconds since 1970 (UTC). A file that cannot be read is kept aside
// ("<file>.unreadable-<time>") and the service starts with an empty schedule.
//
// Showing: while the game runs, DeliverDue() (called once a frame by its owner) shows what has
// fallen due through the presenter; a repeating notification then moves on to its next time
// after the present, a one-off one leaves the schedule. Nothing is shown before Initialize()
// has opened the presenter: a due notification of a service that was never initialised moves on
// just the same, unseen.
//
// Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Platform {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    /// Milliseconds of vibration and pause, alternating; empty for the device's own.
    std::vector<long long> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;

    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
    /// None: shown once.
    std::optional<std::chrono::seconds> repeatInterval;
    /// The badge count; 0 for none.
    int number = 0;
    Engine::Color color = Engine::Color::Clear();
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
};

/// Puts a due notification in front of the player (the desktop's notification service, or a
/// test's recorder).
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    /// Prepares to show; false when notifications cannot be shown on this machine.
    virtual bool Open() = 0;
    /// Shows one notification (it may be shown a little later, never on the caller's frame).
    virtual void Show(const NotificationChannel& channel,
                      const LocalNotification& notification) = 0;
    /// Main thread, once a frame: reports what happened to earlier shows.
    virtual void Update() {}
};

/// The desktop's notification service over D-Bus (libnotify, opened at run time). On a machine
/// without a session bus, without libnotify or without a notification daemon, Open() or the
/// shows fail with one log line each and nothing else happens.
std::unique_ptr<NotificationPresenter> CreateDesktopNotificationPresenter(std::string appName);

class LocalNotificationService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// `scheduleFile` may be empty (nothing is kept); `presenter` may be null (nothing is shown);
    /// `clock` defaults to the system clock.
    LocalNotificationService(std::string scheduleFile,
                             std::unique_ptr<NotificationPresenter> presenter, Clock clock = {});

    /// Opens the presenter (once). True when notifications can be shown.
    bool Initialize();
    bool IsInitialized() const { return initialized_; }

    void CancelAllNotifications();
    /// Adds the channel, or replaces the one with the same id (registering the same channel again
    /// writes nothing).
    void RegisterChannel(const NotificationChannel& channel);
    /// Schedules the notification on a registered channel and returns its id (ids count up from
    /// 1 across runs). On an unknown channel nothing is scheduled: one error line, -1.
    int SendNotification(const LocalNotification& notification, const std::string& channelId);

    /// Shows what has fallen due; returns how many were shown.
    int DeliverDue();

    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    const NotificationChannel* FindChannel(const std::string& id) const;
    std::chrono::system_clock::time_point Now() const { return clock_(); }

private:
    void Read();
    void Write() const;

    std::string file_;
    std::unique_ptr<NotificationPresenter> presenter_;
    Clock clock_;
    bool initialized_ = false;
    bool openTried_ = false;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
};

}  // namespace Platform

#pragma once
// The evening reminder: every time the game goes to the background one daily notification is
// scheduled for the next hour:minute (19:30 by default) local time, and every time it comes back
// (or goes to the background again) whatever was scheduled is cancelled first, so at most one is
// pending. The title and text are the translations of "PUSH_TITLE" and "PUSH_MSG" in the language
// active at that moment.
//
// On a desktop the game keeps running in the background: a reminder that falls due then is shown
// through the desktop's notification service, once the service has been initialised (after the
// player has completed a level, see InitLocalNotifications). The schedule lives in the data
// folder (see Platform::LocalNotificationService).

#include <chrono>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/notifications/LocalNotificationService.h"

namespace Hollowpine::Linkwell {

class PushNotifications : public Engine::Component {
public:
    static constexpr const char* NotificationId = "EveningBonus";

    /// The id the notification service gave the last scheduled reminder.
    int identifier = 0;
    /// Local time of day of the reminder.
    int hour = 19;
    int minute = 30;
    /// Tested before initialising the notification service; nothing sets it.
    static inline bool _isRegistered = false;

    /// Logs "REGISTER" and initialises the notification service once the player has completed a
    /// level (the preference "CompletedLevels" is above 0).
    static void InitLocalNotifications();
    /// Registers the channel `_id` and schedules one notification on it at `time` (moved to the
    /// next day when it is not later than now), repeating every 24 hours when `repeat` is set.
    void Push(std::chrono::system_clock::time_point time, const std::string& _title,
              const std::string& _message, const std::string& _id, bool repeat);

    /// The translations of "PUSH_TITLE" and "PUSH_MSG" now (LocalizationError when missing).
    std::string pushTitle() const;
    std::string pushMessage() const;

    /// Today's date at hour:minute:00 local time, for the service's clock.
    std::chrono::system_clock::time_point TodayAtReminderTime() const;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

    /// The notification service (made at first use: the schedule file of the network settings
    /// in the data folder, the desktop's notification service, the system clock).
    static Platform::LocalNotificationService& Service();
    /// Replaces the service (tests); null goes back to the default.
    static void UseService(std::shared_ptr<Platform::LocalNotificationService> service);
};

}  // namespace Hollowpine::Linkwell

/*
 * Schedules a daily reminder while the game is in the background. Each pause or resume first
 * cancels all notifications; a pause then computes today's reminder time, fetches the localized
 * texts and calls Push, which moves a past time to the next day and sends the notification. Update
 * delivers due reminders while the application is paused. The notification service is shared,
 * created on first use and replaceable through UseService.
 */
#include "services/notifications/PushNotifications.h"

#include <ctime>
#include <exception>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "framework/Logger.h"
#include "localization/LocalizedText.h"
#include "services/network/NetworkSettings.h"

namespace Hollowpine::Linkwell {

namespace {

using std::chrono::system_clock;

std::shared_ptr<Platform::LocalNotificationService>& Slot() {
    static std::shared_ptr<Platform::LocalNotificationService> service;
    return service;
}

std::tm LocalTime(system_clock::time_point t) {
    std::time_t seconds = system_clock::to_time_t(t);
    std::tm local{};
    // The reentrant form writes into our own tm instead of a static buffer shared with other
    // callers.
    localtime_r(&seconds, &local);
    return local;
}

/// The same clock time on the next calendar day (23 or 25 hours later across a change of
/// daylight saving time).
system_clock::time_point NextDay(system_clock::time_point t) {
    std::tm local = LocalTime(t);
    // mktime normalizes the overflow, so January 32 becomes February 1.
    local.tm_mday += 1;
    // A negative value lets mktime work out whether daylight saving applies on the new date,
    // instead of carrying over today's flag.
    local.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

Platform::LocalNotificationService& PushNotifications::Service() {
    auto& slot = Slot();
    if (!slot) {
        const NetworkSettings& settings = GameNetworkSettings();
        slot = std::make_shared<Platform::LocalNotificationService>(
            DataFilePath(settings.notificationScheduleFile),
            Platform::CreateDesktopNotificationPresenter(settings.appName));
    }
    return *slot;
}

void PushNotifications::UseService(std::shared_ptr<Platform::LocalNotificationService> service) {
    Slot() = std::move(service);
}

void PushNotifications::InitLocalNotifications() {
    Engine::Log::Info("REGISTER");
    // A missing preference reads as 0, so a player who has not completed a level does not trigger
    // Initialize here.
    if (Engine::Preferences::GetInt("CompletedLevels", 0) > 0 && !_isRegistered)
        Service().Initialize();
}

void PushNotifications::Awake() {
    InitLocalNotifications();
}

void PushNotifications::Update() {
    // While in the foreground nothing is scheduled; in the background a due reminder shows.
    if (Engine::Application::isPaused()) Service().DeliverDue();
}

std::string PushNotifications::pushTitle() const {
    return LocalizedText::Localize("PUSH_TITLE", false);
}

std::string PushNotifications::pushMessage() const {
    return LocalizedText::Localize("PUSH_MSG", false);
}

// Combines the current local date with the configured hour and minute. The result may already lie
// in the past; Push deals with that. The date comes from the service's clock, the same one Push
// compares against.
system_clock::time_point PushNotifications::TodayAtReminderTime() const {
    std::tm local = LocalTime(Service().Now());
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&local));
}

void PushNotifications::OnApplicationPause(bool pause) {
    // Runs for both directions: on resume it removes the pending reminder, and on pause it
    // prevents a second one beside the old.
    Service().CancelAllNotifications();
    if (!pause) return;
    std::string title, message;
    try {
        title = pushTitle();
        message = pushMessage();
    } catch (const std::exception& e) {
        Logger::LogError("PushNotifications", std::string("No reminder is scheduled: ") + e.what());
        // The old notifications are already cancelled at this point, so a failed text lookup
        // leaves none scheduled until the next pause.
        return;
    }
    Push(TodayAtReminderTime(), title, message, NotificationId, true);
}

void PushNotifications::Push(system_clock::time_point time, const std::string& _title,
                             const std::string& _message, const std::string& _id, bool repeat) {
    // With a reminder time of 19:00, a pause at 20:00 gives 19:00 tomorrow, and a pause at 18:00
    // keeps 19:00 today. An equal time also moves on. Only one day is added, which is enough for a
    // time taken from today.
    if (time <= Service().Now()) time = NextDay(time);

    const std::string& appName = GameNetworkSettings().appName;
    Platform::NotificationChannel channel;
    channel.id = _id;
    channel.name = appName;
    channel.description = appName + " notifications";
    channel.importance = Platform::NotificationImportance::High;
    channel.canBypassDnd = true;
    channel.canShowBadge = true;
    channel.enableLights = false;
    channel.enableVibration = true;
    channel.lockScreenVisibility = Platform::LockScreenVisibility::Private;
    // Registered before sending, since the notification below is sent with the same _id that names
    // this channel.
    Service().RegisterChannel(channel);

    Platform::LocalNotification notification;
    notification.title = _title;
    notification.text = _message;
    notification.smallIcon = "ic_stat_android_push_icon3x";
    notification.largeIcon = "icon_1";
    notification.fireTime = time;
    // A fixed 24 hours counted from fireTime, not a clock time; the next pause computes the local
    // time afresh.
    if (repeat) notification.repeatInterval = std::chrono::hours(24);
    notification.number = 1;
    // Color components run from 0 to 1, so the 0 to 255 values are scaled: 44 becomes about 0.173.
    notification.color = {44 / 255.0f, 148 / 255.0f, 244 / 255.0f, 0.0f};
    identifier = Service().SendNotification(notification, _id);
}

}  // namespace Hollowpine::Linkwell

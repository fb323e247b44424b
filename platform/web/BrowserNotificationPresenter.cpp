// Reminders in the web build: the browser's own notifications, shown while the game's page is in
// the background, when the player has allowed this site to show them. Without that permission
// (browsers ask for it only after a tap of the player's) nothing is shown and the schedule is
// still kept.

#include <emscripten.h>

#include "engine/Log.h"
#include "platform/notifications/LocalNotificationService.h"

// clang-format off
EM_JS(int, linkwell_notifications_allowed, (), {
    return typeof Notification !== "undefined" && Notification.permission === "granted" ? 1 : 0;
});

EM_JS(void, linkwell_notification_show, (const char* title, const char* text), {
    try { new Notification(UTF8ToString(title), {body: UTF8ToString(text)}); }
    catch (e) { console.warn("[LocalNotifications] A browser notification was not shown: " + e); }
});
// clang-format on

namespace Platform {
namespace {

class BrowserNotificationPresenter : public NotificationPresenter {
public:
    bool Open() override {
        if (linkwell_notifications_allowed()) return true;
        Engine::Log::Info(
            "[LocalNotifications] This site may not show notifications in this browser; "
            "reminders are kept and not shown");
        return false;
    }
    void Show(const NotificationChannel& /*channel*/,
              const LocalNotification& notification) override {
        linkwell_notification_show(notification.title.c_str(), notification.text.c_str());
    }
};

}  // namespace

std::unique_ptr<NotificationPresenter> CreateDesktopNotificationPresenter(std::string /*appName*/) {
    return std::make_unique<BrowserNotificationPresenter>();
}

}  // namespace Platform

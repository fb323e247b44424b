// Desktop notifications through libnotify, which speaks the freedesktop notification protocol over
// the session's D-Bus. The library is opened at run time, so a machine without it still runs the
// game; the D-Bus calls happen on a thread of their own, so a slow or missing notification daemon
// never holds up a frame.

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/notifications/LocalNotificationService.h"

namespace Platform {

namespace {

struct Libnotify {
    decltype(&notify_init) init = nullptr;
    decltype(&notify_notification_new) create = nullptr;
    decltype(&notify_notification_set_urgency) setUrgency = nullptr;
    decltype(&notify_notification_show) show = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;

    /// Loads the library once per process; empty text on success, otherwise why it failed.
    static const Libnotify* Load(std::string& why) {
        static Libnotify lib;
        static std::string error = [] {
            void* handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
            if (!handle) return std::string("libnotify is not installed (") + dlerror() + ")";
            // dlsym on the library's handle also finds what its own dependencies (GLib) export.
            auto find = [handle](auto& slot, const char* name) {
                slot =
                    reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
                return slot != nullptr;
            };
            bool ok = find(lib.init, "notify_init") &&
                      find(lib.create, "notify_notification_new") &&
                      find(lib.setUrgency, "notify_notification_set_urgency") &&
                      find(lib.show, "notify_notification_show") &&
                      find(lib.unref, "g_object_unref") && find(lib.freeError, "g_error_free");
            return ok ? std::string() : std::string("libnotify lacks a function it should have");
        }();
        why = error;
        return error.empty() ? &lib : nullptr;
    }
};

class DesktopNotificationPresenter : public NotificationPresenter {
public:
    explicit DesktopNotificationPresenter(std::string appName) : appName_(std::move(appName)) {}

    ~DesktopNotificationPresenter() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    bool Open() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!bus || !*bus) {
            Engine::Log::Info(
                "[LocalNotifications] No desktop session bus: reminders stay in the schedule.");
            return false;
        }
        std::string why;
        lib_ = Libnotify::Load(why);
        if (!lib_) {
            Engine::Log::Warning("[LocalNotifications] Desktop notifications are off: " + why);
            return false;
        }
        if (!lib_->init(appName_.empty() ? "game" : appName_.c_str())) {
            Engine::Log::Warning("[LocalNotifications] Desktop notifications could not start.");
            lib_ = nullptr;
            return false;
        }
        worker_ = std::thread([this] { Run(); });
        return true;
    }

    void Show(const NotificationChannel& channel, const LocalNotification& notification) override {
        if (!lib_) return;
        Item item{notification.title, notification.text,
                  channel.importance <= NotificationImportance::Low ? NOTIFY_URGENCY_LOW
                                                                    : NOTIFY_URGENCY_NORMAL};
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(item));
        }
        wake_.notify_all();
    }

    void Update() override {
        std::vector<std::string> failures;
        {
            std::lock_guard lock(mutex_);
            failures.swap(failures_);
        }
        for (const std::string& f : failures)
            Engine::Log::Warning("[LocalNotifications] A desktop notification was not shown: " + f);
    }

private:
    struct Item {
        std::string title;
        std::string text;
        NotifyUrgency urgency;
    };

    void Run() {
        for (;;) {
            Item item;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                item = std::move(queue_.front());
                queue_.pop_front();
            }
            NotifyNotification* n = lib_->create(item.title.c_str(), item.text.c_str(), nullptr);
            if (!n) continue;
            lib_->setUrgency(n, item.urgency);
            GError* error = nullptr;
            if (!lib_->show(n, &error)) {
                std::string why = error && error->message ? error->message : "unknown reason";
                if (error) lib_->freeError(error);
                std::lock_guard lock(mutex_);
                failures_.push_back(why);
            }
            lib_->unref(n);
        }
    }

    std::string appName_;
    const Libnotify* lib_ = nullptr;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> queue_;
    std::vector<std::string> failures_;
    bool stopping_ = false;
};

}  // namespace

std::unique_ptr<NotificationPresenter> CreateDesktopNotificationPresenter(std::string appName) {
    return std::make_unique<DesktopNotificationPresenter>(std::move(appName));
}

}  // namespace Platform

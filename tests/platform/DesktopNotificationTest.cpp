// Desktop notifications end to end: a private D-Bus session bus started by the test, a small
// notification daemon on it (the freedesktop protocol, served with GDBus), and the game's
// presenter talking to it through libnotify. Also: a desktop without a session bus, and a bus
// without a notification daemon, where nothing breaks.

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/notifications/LocalNotificationService.h"

namespace {

using Platform::LocalNotificationService;
using namespace std::chrono_literals;

/// A dbus-daemon of our own, listening on a socket in a temporary folder, with no services to
/// start on demand.
class SessionBus {
public:
    explicit SessionBus(const std::filesystem::path& folder) {
        std::string socket = (folder / "bus").string();
        std::string config = (folder / "bus.conf").string();
        // The temporary stream is closed at the end of this statement, so the configuration is
        // written out before the child starts.
        std::ofstream(config) << "<busconfig><type>session</type><listen>unix:path=" << socket
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                 "</busconfig>";
        pid_ = fork();
        if (pid_ == 0) {
            // With --nofork the daemon stays in the forked process, so `pid_` is the one the
            // destructor has to stop. execlp returns only if it fails.
            execlp("dbus-daemon", "dbus-daemon", "--nofork", "--nopidfile",
                   ("--config-file=" + config).c_str(), static_cast<char*>(nullptr));
            // Ends the child without running the exit handlers or flushing the buffers it copied
            // from the test program, which would otherwise carry on here a second time.
            _exit(127);
        }
        address_ = "unix:path=" + socket;
        // Polls for at most 500 x 10 ms = 5 s and stops as soon as the socket appears. If
        // dbus-daemon cannot be started, `ready_` ends up false.
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(10ms);
        ready_ = std::filesystem::exists(socket);
    }
    ~SessionBus() {
        // After a failed fork `pid_` is -1, and kill would then signal every process it is
        // permitted to.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Reaps the child and makes sure it has ended before the test's folder is removed.
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
    bool ready_ = false;
};

/// The freedesktop notification daemon's part that matters here: it records every Notify.
class NotificationDaemon {
public:
    struct Received {
        std::string app, summary, body;
        // -1 means that no urgency hint came; the hint is a byte, so no real value can be mistaken
        // for it.
        int urgency = -1;
    };

    explicit NotificationDaemon(const std::string& address) {
        // Started in the body, when the mutex and the other members declared after `thread_`
        // exist. The address is copied because the thread outlives the parameter.
        thread_ = std::thread([this, address] { Run(address); });
        std::unique_lock lock(mutex_);
        // Checks the flag as well as the signal, so a start that comes before the wait is not
        // missed.
        changed_.wait_for(lock, 30s, [this] { return started_; });
    }
    ~NotificationDaemon() {
        // Without a connection there is no loop: Run returns by itself and joining is enough.
        if (loop_) {
            // Queues the quit in the daemon's own context, where it runs once the loop does. A
            // direct quit arriving before g_main_loop_run would be lost.
            g_main_context_invoke(
                context_,
                [](gpointer loop) -> gboolean {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop));
                    return G_SOURCE_REMOVE;
                },
                loop_);
        }
        thread_.join();
    }
    bool owned() {
        std::lock_guard lock(mutex_);
        return owned_;
    }
    bool WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        // True once at least `count` notifications have come, false after 30 s without them.
        return changed_.wait_for(lock, 30s, [&] { return received_.size() >= count; });
    }
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        // A copy made under the lock, so the caller can read it while the daemon's thread adds
        // more.
        return received_;
    }

private:
    // The argument types have to match what OnCall unpacks and returns; GDBus turns away calls
    // that do not fit this description before they get there.
    static constexpr const char* kInterface =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='as' direction='in'/>"
        "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
        "<method name='GetServerInformation'><arg type='s' direction='out'/>"
        "<arg type='s' direction='out'/><arg type='s' direction='out'/>"
        "<arg type='s' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "</interface></node>";

    // Static because GDBus takes a plain C callback; the object travels in `self`. Runs on the
    // daemon's thread, hence the lock around `received_`.
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* call,
                       gpointer self) {
        auto* daemon = static_cast<NotificationDaemon*>(self);
        std::string name = method;
        if (name == "Notify") {
            const gchar *app, *icon, *summary, *body;
            guint32 replaces;
            GVariant *actions, *hints;
            gint32 timeout;
            // "&s" yields pointers into `parameters`, which Received copies. "@" yields references
            // of our own, so `actions` and `hints` are released below.
            g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary,
                          &body, &actions, &hints, &timeout);
            Received r{app, summary, body};
            guchar urgency = 0;
            if (g_variant_lookup(hints, "urgency", "y", &urgency)) r.urgency = urgency;
            g_variant_unref(actions);
            g_variant_unref(hints);
            {
                // Held for the push alone, so a waiter woken by the signal can take the lock at
                // once.
                std::lock_guard lock(daemon->mutex_);
                daemon->received_.push_back(r);
            }
            daemon->changed_.notify_all();
            // The caller waits for a reply. A fixed id is enough, as nothing here looks it up
            // again.
            g_dbus_method_invocation_return_value(call, g_variant_new("(u)", 7u));
        } else if (name == "GetCapabilities") {
            const gchar* caps[] = {"body", nullptr};
            g_dbus_method_invocation_return_value(call, g_variant_new("(^as)", caps));
        } else if (name == "GetServerInformation") {
            g_dbus_method_invocation_return_value(
                call, g_variant_new("(ssss)", "test-daemon", "linkwell", "1", "1.2"));
        } else {
            // CloseNotification arrives here and gets an empty reply.
            g_dbus_method_invocation_return_value(call, nullptr);
        }
    }

    void Run(const std::string& address) {
        context_ = g_main_context_new();
        // Comes before the connection and the registration, because GDBus delivers calls in the
        // context that is the thread's default when the object is registered.
        g_main_context_push_thread_default(context_);
        GError* error = nullptr;
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        bool owned = false;
        if (connection) {
            GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
            static const GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
            // Registered before the name is requested, so a client that sees the name also finds
            // the object.
            g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                              info->interfaces[0], &vtable, this, nullptr, nullptr);
            g_dbus_node_info_unref(info);
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            if (reply) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                // The bus answers 1 when the caller has become the name's owner; other answers
                // leave `owned` false.
                owned = result == 1;
                g_variant_unref(reply);
            }
            loop_ = g_main_loop_new(context_, FALSE);
        }
        if (error) g_error_free(error);
        {
            std::lock_guard lock(mutex_);
            // Set after a failure too, so the constructor need not wait out its 30 s. The context
            // and loop are written before this lock is taken, which makes them visible to the
            // constructor's thread.
            started_ = true;
            owned_ = owned;
        }
        changed_.notify_all();
        // Blocks until the destructor's quit arrives; the clean-up below then happens on the
        // thread that made these objects.
        if (loop_) g_main_loop_run(loop_);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        if (loop_) g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool owned_ = false;
    std::vector<Received> received_;
};

Platform::NotificationChannel Channel(Platform::NotificationImportance importance) {
    Platform::NotificationChannel c;
    // The same id that Schedule passes to SendNotification; the two have to change together.
    c.id = "EveningBonus";
    c.name = "Linkwell";
    c.importance = importance;
    return c;
}

/// A service on the desktop presenter whose clock the test sets.
struct DesktopService {
    // Declared before the service, whose clock reads it through `this`. For the same reason the
    // object must stay where it was created.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    LocalNotificationService service{"", Platform::CreateDesktopNotificationPresenter("Linkwell"),
                                     [this] { return now; }};

    void Schedule(const std::string& title, Platform::NotificationImportance importance) {
        service.RegisterChannel(Channel(importance));
        Platform::LocalNotification n;
        n.title = title;
        n.text = "Take a break and solve a level or two tonight!";
        n.fireTime = now + 1min;
        service.SendNotification(n, "EveningBonus");
    }
    /// Lets the reminder fall due and runs frames' worth of DeliverDue until `done`.
    int FallDue() {
        // Two minutes forward pass the one minute that Schedule set.
        now += 2min;
        return service.DeliverDue();
    }
};

TEST(DesktopNotifications, ADueReminderReachesTheDesktopsNotificationDaemon) {
    // Declared before the bus, so the folder is removed only after the daemon using it has
    // stopped.
    LinkwellTest::TempDir folder;
    SessionBus bus(folder.path());
    ASSERT_TRUE(bus.ready()) << "dbus-daemon did not start";
    // Set before the presenter is created, as this variable is how it finds the private bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
    LinkwellTest::LogCapture log;

    // First the bus has no notification daemon: the show fails quietly, with one warning.
    DesktopService without;
    // Succeeds because the bus answers; that nobody shows notifications comes out only when one is
    // sent.
    ASSERT_TRUE(without.service.Initialize());
    without.Schedule("Nobody listens", Platform::NotificationImportance::High);
    // Counted as delivered all the same, since the failure is reported later.
    EXPECT_EQ(without.FallDue(), 1);
    auto until = std::chrono::steady_clock::now() + 30s;
    while (log.CountContaining("was not shown") == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(5ms);
        // Further DeliverDue calls let the late result come through, so the loop keeps making
        // them. The 30 s limit stops a missing warning from hanging the test.
        without.service.DeliverDue();
    }
    EXPECT_EQ(log.CountContaining("A desktop notification was not shown"), 1);

    // Then a daemon takes the name and shows what falls due.
    NotificationDaemon daemon(bus.address());
    ASSERT_TRUE(daemon.owned());
    DesktopService with;
    ASSERT_TRUE(with.service.Initialize());
    with.Schedule("Your next puzzle is waiting", Platform::NotificationImportance::High);
    EXPECT_EQ(with.FallDue(), 1);
    ASSERT_TRUE(daemon.WaitFor(1));
    auto got = daemon.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].app, "Linkwell");
    EXPECT_EQ(got[0].summary, "Your next puzzle is waiting");
    EXPECT_EQ(got[0].body, "Take a break and solve a level or two tonight!");
    // The channel's High importance reaches the daemon as urgency 1.
    EXPECT_EQ(got[0].urgency, 1);  // normal
    // Keeps the address of this bus, which stops with the test, from reaching later ones.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST(DesktopNotifications, WithoutASessionBusNothingIsShownAndNothingBreaks) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    LinkwellTest::LogCapture log;
    DesktopService desktop;
    EXPECT_FALSE(desktop.service.Initialize());
    desktop.Schedule("Unseen", Platform::NotificationImportance::High);
    // 0 here, where a bus without a daemon gave 1: with no session bus the reminder does not count
    // as delivered.
    EXPECT_EQ(desktop.FallDue(), 0);
    EXPECT_TRUE(desktop.service.Scheduled().empty());  // a one-off reminder has had its turn
    // One warning for the whole run, although initialising, scheduling and falling due all went
    // without a bus.
    EXPECT_EQ(log.CountContaining("No desktop session bus"), 1);
}

}  // namespace

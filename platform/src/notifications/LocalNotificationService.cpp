/*
 * Keeps notification channels and a schedule of notifications in memory, mirrors both in one JSON
 * file, and hands due notifications to a presenter. The constructor reads the file; registering a
 * channel, sending, cancelling and delivering write the whole document again when they changed
 * something. Nothing here runs on a timer: a notification comes due only when DeliverDue is called
 * and compares its fire time with the clock. Initialize has to succeed before that, since due
 * entries are otherwise used up without being shown.
 */
#include "platform/notifications/LocalNotificationService.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/JsonNode.h"

namespace Platform {

namespace {

using nlohmann::json;
using std::chrono::system_clock;

// Fractions of a second are dropped: a fire time of 100.9 s is stored as 100, so after a reload it
// can come due slightly earlier than it was set.
long long ToUnixSeconds(system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

system_clock::time_point FromUnixSeconds(double seconds) {
    return system_clock::time_point(std::chrono::seconds(static_cast<long long>(seconds)));
}

json ChannelJson(const NotificationChannel& c) {
    // Both enums are stored as their numbers, which makes those numbers part of the file format:
    // renumbering an enumerator changes the meaning of schedules already on disk.
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int>(c.importance)},
            {"can_bypass_dnd", c.canBypassDnd},
            {"can_show_badge", c.canShowBadge},
            {"enable_lights", c.enableLights},
            {"enable_vibration", c.enableVibration},
            {"vibration_pattern", c.vibrationPattern},
            {"lock_screen_visibility", static_cast<int>(c.lockScreenVisibility)}};
}

NotificationChannel ChannelFrom(const JsonNode& n) {
    NotificationChannel c;
    c.id = n["id"].AsString();
    c.name = n["name"].AsString();
    c.description = n["description"].AsString();
    c.importance = static_cast<NotificationImportance>(n["importance"].AsInt());
    c.canBypassDnd = n["can_bypass_dnd"].AsBool();
    c.canShowBadge = n["can_show_badge"].AsBool();
    c.enableLights = n["enable_lights"].AsBool();
    c.enableVibration = n["enable_vibration"].AsBool();
    for (const JsonNode& ms : n["vibration_pattern"])
        c.vibrationPattern.push_back(static_cast<long long>(ms.AsDouble()));
    c.lockScreenVisibility = static_cast<LockScreenVisibility>(n["lock_screen_visibility"].AsInt());
    return c;
}

json NotificationJson(const ScheduledNotification& s) {
    const LocalNotification& n = s.notification;
    // A one-time notification is written with a null here, which NotificationFrom reads back as
    // having no interval.
    json repeat = n.repeatInterval ? json(n.repeatInterval->count()) : json(nullptr);
    return {{"id", s.id},
            {"channel", s.channelId},
            {"title", n.title},
            {"text", n.text},
            {"small_icon", n.smallIcon},
            {"large_icon", n.largeIcon},
            {"fire_time", ToUnixSeconds(n.fireTime)},
            {"repeat_seconds", repeat},
            {"number", n.number},
            {"color", {n.color.r, n.color.g, n.color.b, n.color.a}}};
}

ScheduledNotification NotificationFrom(const JsonNode& node) {
    ScheduledNotification s;
    s.id = node["id"].AsInt();
    s.channelId = node["channel"].AsString();
    LocalNotification& n = s.notification;
    n.title = node["title"].AsString();
    n.text = node["text"].AsString();
    n.smallIcon = node["small_icon"].AsString();
    n.largeIcon = node["large_icon"].AsString();
    n.fireTime = FromUnixSeconds(node["fire_time"].AsDouble());
    // Null, zero and negative intervals leave repeatInterval empty, so the entry loads as a
    // one-time notification.
    if (node["repeat_seconds"].IsNumber() && node["repeat_seconds"].AsDouble() > 0)
        n.repeatInterval =
            std::chrono::seconds(static_cast<long long>(node["repeat_seconds"].AsDouble()));
    n.number = node["number"].AsInt();
    const JsonNode color = node["color"];
    n.color = {color[0].AsFloat(), color[1].AsFloat(), color[2].AsFloat(), color[3].AsFloat()};
    return s;
}

}  // namespace

LocalNotificationService::LocalNotificationService(std::string scheduleFile,
                                                   std::unique_ptr<NotificationPresenter> presenter,
                                                   Clock clock)
    : file_(std::move(scheduleFile)), presenter_(std::move(presenter)), clock_(std::move(clock)) {
    // An empty clock means real time; passing one in lets the caller decide what DeliverDue takes
    // as now.
    if (!clock_) clock_ = [] { return system_clock::now(); };
    Read();
}

bool LocalNotificationService::Initialize() {
    // The presenter is opened at most once. A refusal is remembered too, so later calls return the
    // same false without asking again.
    if (!openTried_) {
        openTried_ = true;
        initialized_ = presenter_ && presenter_->Open();
    }
    return initialized_;
}

void LocalNotificationService::CancelAllNotifications() {
    // With nothing scheduled the file is left alone. Channels and nextId_ survive a cancel, so
    // later notifications do not reuse the cancelled ids.
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Write();
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&channel](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering an identical channel again costs no file write. A changed one replaces the old
    // entry in place, so there is one channel per id.
    if (it != channels_.end() && *it == channel) return;
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Write();
}

// The result points into channels_, so use it before another channel is registered.
const NotificationChannel* LocalNotificationService::FindChannel(const std::string& id) const {
    for (const NotificationChannel& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

int LocalNotificationService::SendNotification(const LocalNotification& notification,
                                               const std::string& channelId) {
    // An unknown channel is refused before an id is taken, so the -1 leaves both the schedule and
    // nextId_ as they were.
    if (!FindChannel(channelId)) {
        Engine::Log::Error("[LocalNotifications] No channel \"" + channelId +
                           "\" is registered; the notification is not scheduled.");
        return -1;
    }
    ScheduledNotification s{nextId_++, channelId, notification};
    scheduled_.push_back(std::move(s));
    Write();
    // s was moved from, so the id is read from the stored entry.
    return scheduled_.back().id;
}

int LocalNotificationService::DeliverDue() {
    // The presenter gets its update on each call, whether or not anything is due or Open
    // succeeded.
    if (presenter_) presenter_->Update();
    const auto now = clock_();
    int shown = 0;
    bool changed = false;
    // The index advances only in the branches that keep an entry; after an erase the next entry
    // has already moved into position i.
    for (size_t i = 0; i < scheduled_.size();) {
        ScheduledNotification& s = scheduled_[i];
        LocalNotification& n = s.notification;
        if (n.fireTime > now) {
            ++i;
            continue;
        }
        const NotificationChannel* channel = FindChannel(s.channelId);
        // A true initialized_ implies a presenter, so no separate null check is needed. Without
        // it, or when the channel is gone, the entry is still rescheduled or removed below, just
        // not counted as shown.
        if (initialized_ && channel) {
            presenter_->Show(*channel, n);
            ++shown;
        }
        changed = true;
        if (n.repeatInterval && n.repeatInterval->count() > 0) {
            // Times missed while nothing ran are skipped, not shown in a burst.
            auto behind = (now - n.fireTime) / *n.repeatInterval + 1;
            // The whole intervals that have passed, plus one, put the next time strictly after
            // now. With a fire time of 100 s, an interval of 60 s and now at 250 s, 150 / 60 gives
            // 2, plus 1 is 3, and the next time is 280 s.
            n.fireTime += *n.repeatInterval * behind;
            ++i;
        } else {
            scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (changed) Write();
    return shown;
}

void LocalNotificationService::Read() {
    // An empty file name turns persistence off: nothing is read here and Write returns at once.
    if (file_.empty() || !Engine::Files::Exists(file_)) return;
    std::optional<std::string> text = Engine::Files::ReadAllText(file_);
    std::optional<JsonNode> doc = text ? JsonNode::Parse(*text) : std::nullopt;
    if (!doc || !doc->IsObject()) {
        // The unreadable file is set aside before the service starts empty, because the next Write
        // would replace it.
        std::string aside = Engine::Files::KeepAside(file_);
        Engine::Log::Warning("[LocalNotifications] The schedule " + file_ +
                             " cannot be read; it was kept as " +
                             (aside.empty() ? std::string("nothing (the copy failed)") : aside) +
                             " and the schedule starts empty.");
        return;
    }
    for (const JsonNode& c : (*doc)["channels"])
        channels_.push_back(ChannelFrom(c));
    for (const JsonNode& n : (*doc)["notifications"])
        scheduled_.push_back(NotificationFrom(n));
    // Ids start at 1 or above, apart from the -1 that SendNotification returns on failure. The
    // loop then moves past stored ids: a next_id of 3 beside an entry with id 7 gives 8.
    nextId_ = std::max(1, (*doc)["next_id"].AsInt());
    for (const ScheduledNotification& s : scheduled_)
        nextId_ = std::max(nextId_, s.id + 1);
}

void LocalNotificationService::Write() const {
    if (file_.empty()) return;
    json doc = {
        {"next_id", nextId_}, {"channels", json::array()}, {"notifications", json::array()}};
    for (const NotificationChannel& c : channels_)
        doc["channels"].push_back(ChannelJson(c));
    for (const ScheduledNotification& s : scheduled_)
        doc["notifications"].push_back(NotificationJson(s));
    std::string error;
    // The replace handler substitutes invalid UTF-8 in a title or text; the default handler would
    // throw and the schedule would not be saved.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // A failed write is only logged. Memory stays ahead of the file until a later change writes
    // the whole document again.
    if (!Engine::Files::WriteAllTextAtomic(file_, text, &error))
        Engine::Log::Error("[LocalNotifications] The schedule could not be written: " + error);
}

}  // namespace Platform

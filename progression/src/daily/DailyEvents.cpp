/*
 * Reports the daily puzzle's events to analytics, each carrying the puzzle's date and a few
 * numbers. The senders fill a parameter object obtained through Fresh and send it at once.
 */
#include "progression/daily/DailyEvents.h"

#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsEvents.h"

namespace Hollowpine::Linkwell::DailyEvents {

namespace {

// Returns a reference to an object owned elsewhere, cleared so that no value of an earlier event
// goes out with the next one. Fill and send it before calling Fresh again.
Tarnwick::EventParams& Fresh(const std::string& date) {
    Tarnwick::EventParams& params = ::Linkwell::Analytics::AnalyticsEvents::Params();
    params.Clear();
    params.Add("date", date);
    return params;
}

}  // namespace

void Opened(const std::string& date, std::int32_t size) {
    Tarnwick::EventParams& params = Fresh(date);
    params.Add("size", size);
    Tarnwick::Analytics::SendCustomEvent("daily_opened", &params);
}

void Completed(const std::string& date, std::int32_t moves, std::int32_t seconds,
               std::int32_t streak) {
    Tarnwick::EventParams& params = Fresh(date);
    params.Add("moves", moves);
    params.Add("seconds", seconds);
    params.Add("streak", streak);
    Tarnwick::Analytics::SendCustomEvent("daily_completed", &params);
}

void Shared(const std::string& date, bool saved) {
    Tarnwick::EventParams& params = Fresh(date);
    // Sent as the number 1 or 0, not as a bool.
    params.Add("saved", static_cast<std::int32_t>(saved ? 1 : 0));
    Tarnwick::Analytics::SendCustomEvent("daily_shared", &params);
}

}  // namespace Hollowpine::Linkwell::DailyEvents

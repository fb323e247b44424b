#include "platform/analytics/SocialEventsService.h"

#include <utility>

#include "EventLine.h"
#include "engine/Log.h"

namespace Platform::Analytics {

SocialEventsService::SocialEventsService(EventFileWriter& writer, ServiceClock clock,
                                         std::string appId)
    : EventService(writer, "social_events", std::move(clock)), appId_(std::move(appId)) {}

void SocialEventsService::Init(std::function<void()> onInitComplete) {
    if (!initialized_) {
        if (appId_.empty()) {
            Engine::Log::Error(
                "[SocialEvents] Not initialised: the application id setting is empty");
            return;
        }
        initialized_ = true;
        writer_.Write(
            file_, EventLine(clock_, sessionId_, "init").Set("app_id", Fingerprint(appId_)).Text());
    }
    if (onInitComplete) onInitComplete();
}

void SocialEventsService::ActivateApp() {
    if (!initialized_) return;
    writer_.Write(file_, EventLine(clock_, sessionId_, "activate_app").Text());
}

void SocialEventsService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                      const ObjectMap& params) {
    if (!initialized_) return;
    EventLine line(clock_, sessionId_, "app_event");
    line.Set("name", name);
    if (valueToSum)
        line.Set("value_to_sum", *valueToSum);
    else
        line.Set("value_to_sum", nullptr);
    line.SetMap("params", params);
    writer_.Write(file_, line.Text());
}

}  // namespace Platform::Analytics

#include "platform/analytics/EventService.h"

#include <utility>

namespace Platform::Analytics {

EventService::EventService(EventFileWriter& writer, const std::string& fileName, ServiceClock clock)
    : writer_(writer),
      file_(writer.OpenFile(fileName)),
      clock_(std::move(clock)),
      sessionId_(NewSessionId()) {}

}  // namespace Platform::Analytics

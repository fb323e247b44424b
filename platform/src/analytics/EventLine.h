#pragma once
// Builds one line of a service's event file (see EventService.h).

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "../ObjectJsonTree.h"
#include "platform/ObjectMap.h"
#include "platform/analytics/EventService.h"

namespace Platform::Analytics {

class EventLine {
public:
    using Json = nlohmann::ordered_json;

    EventLine(const ServiceClock& clock, const std::string& session, std::string_view type) {
        json_["time"] = FormatUtc(clock.unixMillis());
        json_["session"] = session;
        json_["type"] = type;
    }

    template <class T>
    EventLine& Set(const char* key, T&& value) {
        json_[key] = std::forward<T>(value);
        return *this;
    }
    /// A parameter map as an object of the line (its values as ObjectJson writes them).
    EventLine& SetMap(const char* key, const ObjectMap& map) {
        json_[key] = ToJsonTree(map);
        return *this;
    }

    std::string Text() const { return json_.dump(-1, ' ', false, Json::error_handler_t::replace); }

private:
    Json json_ = Json::object();
};

}  // namespace Platform::Analytics

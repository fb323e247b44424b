#include "platform/analytics/ProductAnalyticsService.h"

#include <cmath>
#include <utility>

#include "EventLine.h"

namespace Platform::Analytics {

ProductParameter ProductParameter::String(std::string name, std::string value) {
    ProductParameter p;
    p.name = std::move(name);
    p.type = Type::String;
    p.text = std::move(value);
    return p;
}

ProductParameter ProductParameter::Integer(std::string name, std::int64_t value) {
    ProductParameter p;
    p.name = std::move(name);
    p.type = Type::Integer;
    p.integer = value;
    return p;
}

ProductParameter ProductParameter::Double(std::string name, double value) {
    ProductParameter p;
    p.name = std::move(name);
    p.type = Type::Double;
    p.number = value;
    return p;
}

ProductAnalyticsService::ProductAnalyticsService(EventFileWriter& writer, ServiceClock clock)
    : EventService(writer, "product_analytics", std::move(clock)) {}

void ProductAnalyticsService::LogEvent(const std::string& name) {
    writer_.Write(file_, EventLine(clock_, sessionId_, "event").Set("name", name).Text());
}

void ProductAnalyticsService::LogEvent(const std::string& name,
                                       const std::vector<ProductParameter>& parameters) {
    EventLine::Json list = EventLine::Json::array();
    for (const ProductParameter& p : parameters) {
        EventLine::Json entry = EventLine::Json::object();
        entry["name"] = p.name;
        switch (p.type) {
            case ProductParameter::Type::String:
                entry["type"] = "string";
                entry["value"] = p.text;
                break;
            case ProductParameter::Type::Integer:
                entry["type"] = "integer";
                entry["value"] = p.integer;
                break;
            case ProductParameter::Type::Double:
                entry["type"] = "double";
                if (std::isfinite(p.number))
                    entry["value"] = p.number;
                else
                    entry["value"] = nullptr;
                break;
        }
        list.push_back(std::move(entry));
    }
    writer_.Write(file_, EventLine(clock_, sessionId_, "event")
                             .Set("name", name)
                             .Set("params", std::move(list))
                             .Text());
}

}  // namespace Platform::Analytics

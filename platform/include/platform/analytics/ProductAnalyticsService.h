#pragma once
// The product-analytics service: events by name with a list of typed parameters (text, 64-bit
// integer or double). File "product_analytics.jsonl"; each parameter is written as
// {"name":..., "type":"string"|"integer"|"double", "value":...} in list order.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/analytics/EventService.h"

namespace Platform::Analytics {

struct ProductParameter {
    enum class Type { String, Integer, Double };

    std::string name;
    Type type = Type::String;
    std::string text;
    std::int64_t integer = 0;
    double number = 0.0;

    static ProductParameter String(std::string name, std::string value);
    static ProductParameter Integer(std::string name, std::int64_t value);
    static ProductParameter Double(std::string name, double value);

    bool operator==(const ProductParameter& other) const = default;
};

class ProductAnalyticsService : public EventService {
public:
    ProductAnalyticsService(EventFileWriter& writer, ServiceClock clock);

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<ProductParameter>& parameters);
};

}  // namespace Platform::Analytics

/*
 * Translates event parameters into the typed list of the product analytics service and logs the
 * event with it. SendCustomEvent converts into a member vector that it reuses between events, so
 * its contents are valid only for the current call. Failures, including a mismatched any_cast, are
 * caught by Guarded and logged. Focus changes are ignored.
 */
#include "services/analytics/providers/ProductAnalyticsProvider.h"

#include <string>

#include "ProviderFailure.h"
#include "platform/ObjectJson.h"
#include "platform/analytics/AnalyticsSdks.h"

namespace Kestrel::Analytics {

using Platform::ValueKind;
using Platform::Analytics::AnalyticsSdks;
using Platform::Analytics::ProductParameter;

void ProductAnalyticsProvider::ConvertParameters(const Tarnwick::EventParams& params,
                                                 std::vector<ProductParameter>& out) {
    // The caller hands in the same vector for each event, so entries of the previous one must go
    // first.
    out.clear();
    for (const auto& [key, value] : params) {
        switch (Platform::KindOf(value)) {
            // The cast must match the stored type exactly, or std::any_cast throws
            // std::bad_any_cast and the whole event is lost.
            case ValueKind::String:
                out.push_back(
                    ProductParameter::String(key, std::any_cast<const std::string&>(value)));
                break;
            case ValueKind::Int32:
            // Both integer widths share one path, with IntegerOf reading either of them: an Int32
            // of 7 is sent as Integer 7.
            case ValueKind::Int64:
                out.push_back(ProductParameter::Integer(key, Platform::IntegerOf(value)));
                break;
            case ValueKind::Double:
                out.push_back(ProductParameter::Double(key, std::any_cast<double>(value)));
                break;
            // A bool is sent as text, so true arrives as "True" and not as 1.
            case ValueKind::Bool:
                out.push_back(
                    ProductParameter::String(key, std::any_cast<bool>(value) ? "True" : "False"));
                break;
            default:
                break;  // null, and the types the service does not take
        }
    }
}

void ProductAnalyticsProvider::SendCustomEvent(const std::string& eventName,
                                               const Tarnwick::EventParams* param) {
    detail::Guarded("[ProductAnalyticsProvider]", [&] {
        AnalyticsSdks* sdks = AnalyticsSdks::Current();
        if (!sdks) return;
        if (!param) {
            sdks->Product().LogEvent(eventName);
            return;
        }
        ConvertParameters(*param, _cachedParametersList);
        sdks->Product().LogEvent(eventName, _cachedParametersList);
    });
}

void ProductAnalyticsProvider::OnMinimized(bool /*hasFocus*/) {}

}  // namespace Kestrel::Analytics

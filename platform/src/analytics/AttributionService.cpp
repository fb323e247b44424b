/*
 * Writes attribution events as lines to the shared event file writer, with a fingerprint standing
 * for the key. Keys are checked on construction, so an existing service has a well-formed one.
 * Connect and both SendEvent forms build an EventLine from the clock and session and pass its text
 * on.
 */
#include "platform/analytics/AttributionService.h"

#include <stdexcept>
#include <utility>

#include "EventLine.h"

namespace Platform::Analytics {
namespace {

// Lets the check run inside the constructor's initialiser list, before the fingerprint is stored;
// a bad key throws and no object comes into being.
const std::string& Checked(const std::string& key) {
    AttributionService::CheckKey(key);
    return key;
}

}  // namespace

AttributionService::AttributionService(EventFileWriter& writer, ServiceClock clock,
                                       const std::string& key)
    : EventService(writer, "attribution", std::move(clock)),
      keyFingerprint_(Fingerprint(Checked(key))) {}

// Compares character ranges directly, so the locale has no influence; one lower-case letter or a
// length of 31 is enough to refuse a key.
bool AttributionService::IsWellFormedKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void AttributionService::CheckKey(const std::string& key) {
    // The message carries the fingerprint and not the key itself.
    if (!IsWellFormedKey(key))
        throw std::invalid_argument("[Attribution] The key " + Fingerprint(key) +
                                    " is not 32 upper-case letters and digits");
}

void AttributionService::Connect() {
    EventLine line(clock_, sessionId_, "connect");
    line.Set("key", keyFingerprint_);
    // Read before the flag is set below, so the first call writes true and later calls on this
    // object write false.
    line.Set("first", !connected_);
    connected_ = true;
    writer_.Write(file_, line.Text());
}

void AttributionService::SendEvent(const std::string& name) {
    writer_.Write(file_, EventLine(clock_, sessionId_, "event")
                             .Set("key", keyFingerprint_)
                             .Set("name", name)
                             .Text());
}

void AttributionService::SendEvent(const std::string& name, const std::string& value) {
    writer_.Write(file_, EventLine(clock_, sessionId_, "event")
                             .Set("key", keyFingerprint_)
                             .Set("name", name)
                             .Set("value", value)
                             .Text());
}

}  // namespace Platform::Analytics

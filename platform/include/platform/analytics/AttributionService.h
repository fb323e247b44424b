#pragma once
// The install-attribution service: one instance per key, which connects (starts its tracking) and
// sends events by name, with or without a value text. File "attribution.jsonl"; the key appears
// only as its fingerprint.
//
// A key is 32 characters, upper-case letters and digits. Asking for an instance with any other
// key throws std::invalid_argument, whose message names the key's fingerprint only.

#include <string>

#include "platform/analytics/EventService.h"

namespace Platform::Analytics {

class AttributionService : public EventService {
public:
    /// Throws std::invalid_argument for a malformed key.
    AttributionService(EventFileWriter& writer, ServiceClock clock, const std::string& key);

    static bool IsWellFormedKey(const std::string& key);
    /// Throws std::invalid_argument when the key is not well formed.
    static void CheckKey(const std::string& key);

    /// "connect"; the first one of the instance also stamps "first": true.
    void Connect();
    void SendEvent(const std::string& name);
    void SendEvent(const std::string& name, const std::string& value);

    const std::string& KeyFingerprint() const { return keyFingerprint_; }
    bool IsConnected() const { return connected_; }

private:
    const std::string keyFingerprint_;
    bool connected_ = false;
};

}  // namespace Platform::Analytics

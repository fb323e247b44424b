#pragma once
// The services' settings file, "services.json" in the assets folder: one JSON object with one
// section per service ("analytics", "native_ui", ...). Keys, application ids and addresses live
// there, never in code; assets/services.md says what each setting means.
//
// The file is read once per assets folder, at the first question. A missing or unreadable file
// is logged once and every section reads as nothing, so each service falls back to its defaults
// (an empty key leaves its service switched off, with an error line).

#include <string>

#include "platform/JsonNode.h"

namespace Hollowpine::Linkwell {

class ServiceSettings {
public:
    ServiceSettings() = delete;

    static constexpr const char* FileName = "services.json";

    /// The section of that name, or nothing.
    static Platform::JsonNode Section(const std::string& name);
    /// The text setting `key` of a section; `fallback` when absent.
    static std::string Text(const std::string& section, const std::string& key,
                            const std::string& fallback = {});

    /// Forgets what was read, so the next question reads the file again (tests).
    static void Reload();
};

}  // namespace Hollowpine::Linkwell

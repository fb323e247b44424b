/*
 * Looks up service settings by section and key in one JSON file from the assets folder, parsed on
 * first use and kept in a function-local static. Both lookups go through Document(), which reads
 * the file again only after Reload() or when the assets root has changed.
 */
#include "services/settings/ServiceSettings.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Hollowpine::Linkwell {
namespace {

struct Loaded {
    std::string root;  // the assets folder the file was read from
    bool read = false;
    Platform::JsonNode document;
};

Loaded& Cache() {
    static Loaded loaded;
    return loaded;
}

const Platform::JsonNode& Document() {
    Loaded& cache = Cache();
    if (cache.read && cache.root == Engine::Resources::Root()) return cache.document;
    cache = Loaded{};
    cache.root = Engine::Resources::Root();
    // Set before the load is tried, so a missing or malformed file is reported once and later
    // lookups get the empty document without reading the file again.
    cache.read = true;
    std::optional<Engine::TextAsset> asset = Engine::Resources::LoadText(ServiceSettings::FileName);
    if (!asset) return cache.document;  // Resources has said which file is missing
    std::optional<Platform::JsonNode> parsed = Platform::JsonNode::Parse(asset->text);
    if (!parsed || !parsed->IsObject()) {
        Engine::Log::Error("[ServiceSettings] " + asset->path +
                           " is not a JSON object: every service keeps its defaults");
        return cache.document;
    }
    cache.document = *parsed;
    return cache.document;
}

}  // namespace

Platform::JsonNode ServiceSettings::Section(const std::string& name) {
    return Document()[name];
}

std::string ServiceSettings::Text(const std::string& section, const std::string& key,
                                  const std::string& fallback) {
    return Section(section)[key].ToString().value_or(fallback);
}

void ServiceSettings::Reload() {
    Cache() = Loaded{};
}

}  // namespace Hollowpine::Linkwell

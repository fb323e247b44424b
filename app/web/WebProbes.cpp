// What the page's own scripts (the browser test) can ask the running game, as an input script's
// `press NAME [N]` aims on the desktop: where an object of that name is on the canvas, and the
// text it shows.
//
//   Module.linkwellLocate(name, nth)  {x, y, takesInput} in device pixels from the top left of
//                                     the canvas (the Nth object of that name that takes input,
//                                     else the first active one), or null when there is none
//   Module.linkwellText(name)         the text the first active object of that name (or the
//                                     first text inside it) shows, or null
//   Module.linkwellCount(name)        how many objects of that name are active (shown)
//   Module.linkwellPicture(id, bytes) gives the game a picture (an encoded file's bytes, a
//                                     Uint8Array) under a picture id, as a downloaded logo
//                                     arrives: {width, height} or {error}

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ScriptTargets.h"
#include "engine/GameObject.h"
#include "engine/Images.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"

namespace {

/// The active objects of that name under `object`, depth first (up to `limit`).
void CollectActive(Engine::GameObject& object, const std::string& name,
                   std::vector<Engine::GameObject*>& out, size_t limit) {
    if (!object.activeInHierarchy() || out.size() >= limit) return;
    if (object.name() == name) out.push_back(&object);
    for (int i = 0; i < object.childCount(); ++i)
        CollectActive(object.GetChild(i), name, out, limit);
}

std::vector<Engine::GameObject*> Active(const std::string& name, size_t limit) {
    std::vector<Engine::GameObject*> out;
    if (Engine::Scene* scene = Engine::Scene::Current())
        for (int i = 0; i < scene->rootCount(); ++i)
            CollectActive(scene->GetRoot(i), name, out, limit);
    return out;
}

}  // namespace

/// Writes x, y and 1 or 0 (takes input) to `out`; 0 when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE int linkwell_web_locate(const char* name, int nth, float* out) {
    bool takesInput = false;
    auto at = Linkwell::LocateObject(name, nth, &takesInput);
    if (!at) return 0;
    out[0] = at->x;
    out[1] = at->y;
    out[2] = takesInput ? 1.0f : 0.0f;
    return 1;
}

/// The text, allocated for the page to free; null when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE char* linkwell_web_text(const char* name) {
    const auto found = Active(name, 1);
    if (found.empty()) return nullptr;
    const auto* text = found.front()->GetComponent<Engine::Text>();
    if (!text) text = found.front()->GetComponentInChildren<Engine::Text>();
    if (!text) return nullptr;
    char* copy = static_cast<char*>(std::malloc(text->text.size() + 1));
    if (copy) std::memcpy(copy, text->text.c_str(), text->text.size() + 1);
    return copy;
}

extern "C" EMSCRIPTEN_KEEPALIVE int linkwell_web_count(const char* name) {
    return static_cast<int>(Active(name, static_cast<size_t>(-1)).size());
}

/// Writes the width and height to `out`; on failure returns the reason, for the page to free.
extern "C" EMSCRIPTEN_KEEPALIVE char* linkwell_web_picture(const char* id,
                                                           const std::uint8_t* bytes, int length,
                                                           int* out) {
    std::string error;
    Engine::ImageSize size;
    if (Engine::Images::FromBytes(id, std::vector<std::uint8_t>(bytes, bytes + length), error,
                                  &size)) {
        out[0] = size.width;
        out[1] = size.height;
        return nullptr;
    }
    char* copy = static_cast<char*>(std::malloc(error.size() + 1));
    if (copy) std::memcpy(copy, error.c_str(), error.size() + 1);
    return copy;
}

// clang-format off
EM_JS(void, linkwell_web_install_probes, (), {
    // Runs `use` with blocks of the game's memory: a copy of the string `name` and `extra` bytes
    // more, both freed after.
    var withName = function(name, extra, use) {
        var size = lengthBytesUTF8(name) + 1;
        var text = _malloc(size + extra);
        stringToUTF8(name, text, size);
        try { return use(text, text + size); } finally { _free(text); }
    };
    // A string the game allocated, freed once read.
    var taken = function(pointer) {
        if (!pointer) return null;
        var out = UTF8ToString(pointer);
        _free(pointer);
        return out;
    };
    Module["linkwellLocate"] = function(name, nth) {
        return withName(name, 16, function(text, out) {
            out = (out + 3) & ~3;
            if (!_linkwell_web_locate(text, nth || 1, out)) return null;
            return {x: HEAPF32[out >> 2], y: HEAPF32[(out >> 2) + 1],
                    takesInput: HEAPF32[(out >> 2) + 2] !== 0};
        });
    };
    Module["linkwellText"] = function(name) {
        return withName(name, 0, function(text) { return taken(_linkwell_web_text(text)); });
    };
    Module["linkwellCount"] = function(name) {
        return withName(name, 0, function(text) { return _linkwell_web_count(text); });
    };
    Module["linkwellPicture"] = function(id, bytes) {
        return withName(id, 12 + bytes.length, function(text, out) {
            out = (out + 3) & ~3;
            var data = out + 8;
            HEAPU8.set(bytes, data);
            var failed = taken(_linkwell_web_picture(text, data, bytes.length, out));
            return failed != null ? {error: failed}
                                  : {width: HEAP32[out >> 2], height: HEAP32[(out >> 2) + 1]};
        });
    };
});
// clang-format on

namespace Linkwell {

void InstallWebProbes() {
    linkwell_web_install_probes();
}

}  // namespace Linkwell

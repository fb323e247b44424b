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
    Module["linkwellLocate"] = function(name, nth) {
        var size = lengthBytesUTF8(name) + 1;
        var text = _malloc(size);
        stringToUTF8(name, text, size);
        var out = _malloc(12);
        var found = _linkwell_web_locate(text, nth || 1, out);
        var at = found ? {x: HEAPF32[out >> 2], y: HEAPF32[(out >> 2) + 1],
                          takesInput: HEAPF32[(out >> 2) + 2] !== 0} : null;
        _free(out);
        _free(text);
        return at;
    };
    Module["linkwellText"] = function(name) {
        var size = lengthBytesUTF8(name) + 1;
        var text = _malloc(size);
        stringToUTF8(name, text, size);
        var shown = _linkwell_web_text(text);
        _free(text);
        if (!shown) return null;
        var out = UTF8ToString(shown);
        _free(shown);
        return out;
    };
    Module["linkwellCount"] = function(name) {
        var size = lengthBytesUTF8(name) + 1;
        var text = _malloc(size);
        stringToUTF8(name, text, size);
        var count = _linkwell_web_count(text);
        _free(text);
        return count;
    };
    Module["linkwellPicture"] = function(id, bytes) {
        var size = lengthBytesUTF8(id) + 1;
        var text = _malloc(size);
        stringToUTF8(id, text, size);
        var data = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, data);
        var out = _malloc(8);
        var failed = _linkwell_web_picture(text, data, bytes.length, out);
        var result = failed ? {error: UTF8ToString(failed)}
                            : {width: HEAP32[out >> 2], height: HEAP32[(out >> 2) + 1]};
        if (failed) _free(failed);
        _free(out);
        _free(data);
        _free(text);
        return result;
    };
});
// clang-format on

namespace Linkwell {

void InstallWebProbes() {
    linkwell_web_install_probes();
}

}  // namespace Linkwell

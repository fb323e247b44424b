// The helpers of Utilities that need the running engine: screen and input state, scene objects,
// graphics, canvases and textures.
#include <cstdio>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "framework/Utilities.h"

namespace Hollowpine {

namespace {

// Packs alpha into the top byte, then red, green and blue. Each channel is clamped to 0..1 first,
// so a value outside that range cannot spill into the neighbouring byte. Opaque red (1, 0, 0, 1)
// gives 0xFFFF0000.
std::uint32_t ToArgb32(Engine::Color c) {
    auto byte = [](float v) -> std::uint32_t {
        float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        // Adding 0.5 makes the cast round to the nearest step instead of cutting off: 0.5 becomes
        // 127.5 + 0.5 = 128.
        return static_cast<std::uint32_t>(clamped * 255.0f + 0.5f);
    };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

float Utilities::WorldWidth() {
    return static_cast<float>(Engine::Screen::width());
}

float Utilities::WorldHeight() {
    return static_cast<float>(Engine::Screen::height());
}

float Utilities::XScale() {
    // The ratio of the screen width to a reference of 1080: a screen 540 wide gives 0.5. YScale()
    // does the same for the height against 1920, so the two differ when the screen's proportions
    // do.
    return static_cast<float>(Engine::Screen::width()) / 1080.0f;
}

float Utilities::YScale() {
    return static_cast<float>(Engine::Screen::height()) / 1920.0f;
}

Engine::Vector2 Utilities::MousePosition() {
    if (Engine::Input::touchCount() > 0) return Engine::Input::GetTouch(0).position;
    return {0.0f, 0.0f};
}

bool Utilities::MouseDown() {
    // Mouse button and first touch count alike. Touch 0 is read only after touchCount() has shown
    // that there is one.
    return Engine::Input::GetMouseButtonDown(0) ||
           (Engine::Input::touchCount() > 0 &&
            Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began);
}

bool Utilities::MouseUp() {
    return Engine::Input::GetMouseButtonUp(0) ||
           (Engine::Input::touchCount() > 0 &&
            Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Ended);
}

bool Utilities::MouseNone() {
    // An existing touch makes this false in any phase, so a frame in which MouseUp() reports an
    // ended touch does not count as "none".
    return !Engine::Input::GetMouseButton(0) && Engine::Input::touchCount() == 0;
}

void Utilities::LogInfo(const std::string& line) {
    Engine::Log::Info(line);
}

std::string Utilities::TextForm(Engine::Vector2 v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ")";
}

std::string Utilities::TextForm(Engine::Vector3 v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}

std::string Utilities::TextForm(Engine::Color c) {
    return "(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
}

void Utilities::SetAlpha(Engine::Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

void Utilities::SetLayer(Engine::GameObject& object, int layer, bool applyToChildren) {
    object.SetLayer(layer);
    if (!applyToChildren) return;
    // Children are called with true again, so the layer reaches the whole subtree and not just the
    // first level.
    for (int i = 0; i < object.childCount(); ++i)
        SetLayer(object.GetChild(i), layer, true);
}

void Utilities::DestroyAllChildren(Engine::GameObject& parent) {
    // Going from the last child to the first keeps the remaining indices valid even if a destroyed
    // child leaves the list at once.
    for (int i = parent.childCount() - 1; i >= 0; --i)
        Engine::Destroy(parent.GetChild(i));
}

Engine::Camera* Utilities::GetCanvasCamera(const Engine::RectTransform& /*canvasChild*/) {
    // The result is null for every element, so callers must cope without a camera.
    return nullptr;
}

std::shared_ptr<TextureDescription> Utilities::CreateTexture(int width, int height,
                                                             Engine::Color color) {
    // A zero or negative size is logged and gives null, so callers must check the result. It has
    // to be caught before the pixel count below, where a negative number would turn into a huge
    // unsigned one.
    if (width < 1 || height < 1) {
        Engine::Log::Error("[Utilities] CreateTexture: a texture needs a positive size, not " +
                           std::to_string(width) + " x " + std::to_string(height) + ".");
        return nullptr;
    }
    auto texture = std::make_shared<TextureDescription>();
    texture->width = width;
    texture->height = height;
    texture->mipmaps = false;
    texture->filter = TextureDescription::Filter::Point;
    // Both sides are widened before multiplying, because the product may not fit an int: 50000 x
    // 50000 is 2.5 billion pixels.
    texture->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                           ToArgb32(color));
    return texture;
}

Engine::Vector2 Utilities::SwitchToRectTransform(const Engine::RectTransform& from,
                                                 const Engine::RectTransform& to) {
    const Engine::Rect fromRect = from.rect();
    Engine::Vector2 screenPoint = Engine::RectTransformUtility::WorldToScreenPoint(from.position());
    // Adds the pivot's place inside the rectangle. For a rectangle measured from its own pivot
    // this is zero: xMin -50, width 100 and pivot 0.5 give -50 + 50 = 0. The same term is taken
    // off again for the target below.
    screenPoint += Engine::Vector2(fromRect.xMin() + fromRect.width * from.pivot.x,
                                   fromRect.yMin() + fromRect.height * from.pivot.y);
    Engine::Vector2 local;
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screenPoint, local);
    const Engine::Rect toRect = to.rect();
    local -= Engine::Vector2(toRect.xMin() + toRect.width * to.pivot.x,
                             toRect.yMin() + toRect.height * to.pivot.y);
    return local;
}

void Utilities::CallExternalAndroid(const std::string& methodName,
                                    const std::vector<std::any>& args) {
    (void)args;
    // The call ends in this log line, which names the method but not its arguments.
    Engine::Log::Info("[Utilities] CallExternalAndroid: no Android activity on this platform; " +
                      methodName + " was not called.");
}

}  // namespace Hollowpine

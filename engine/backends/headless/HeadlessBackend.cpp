/*
 * Stands in for a platform by queueing injected input and handing the whole queue over at the next
 * poll. The input methods go through Queue, which appends to `pending_`; PollEvents drains it in
 * the order of the calls, NextFrameDelta reports the configured step, and Present passes the scene
 * to an optional hook.
 */
#include "headless/HeadlessBackend.h"

#include "engine/Log.h"

namespace Engine {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {}

void HeadlessBackend::PollEvents(std::vector<BackendEvent>& out) {
    // Appends, so events already in `out` stay ahead of these; clearing afterwards delivers each
    // event once.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

double HeadlessBackend::NextFrameDelta(int /*targetFrameRate*/) {
    // No clock is read and nothing waits: the target rate is ignored, so frames follow as fast as
    // the caller asks for them.
    return options_.frameStep;
}

void HeadlessBackend::Present(Scene& scene) {
    if (onPresent) onPresent(scene);
}

bool HeadlessBackend::OpenUrl(const std::string& /*url*/) {
    return true;
}

bool HeadlessBackend::ImageFromBytes(const std::string& textureId,
                                     const std::vector<std::uint8_t>& bytes, int& width,
                                     int& height, std::string& error) {
    if (imageDecoder) return imageDecoder(textureId, bytes, width, height, error);
    return Backend::ImageFromBytes(textureId, bytes, width, height, error);
}

void HeadlessBackend::Queue(BackendEvent::Kind kind, PointerEvent::Type type, float x, float y,
                            int id) {
    BackendEvent e;
    e.kind = kind;
    e.pointer = {type, id, {x, y}, {}};
    pending_.push_back(e);
}

void HeadlessBackend::PointerDown(float x, float y, int id) {
    Queue(BackendEvent::Kind::Pointer, PointerEvent::Type::Down, x, y, id);
}
void HeadlessBackend::PointerMove(float x, float y, int id) {
    Queue(BackendEvent::Kind::Pointer, PointerEvent::Type::Move, x, y, id);
}
void HeadlessBackend::PointerUp(float x, float y, int id) {
    Queue(BackendEvent::Kind::Pointer, PointerEvent::Type::Up, x, y, id);
}
void HeadlessBackend::Wheel(float x, float y, float notchesY, float notchesX) {
    Queue(BackendEvent::Kind::Pointer, PointerEvent::Type::Scroll, x, y, 0);
    // Queue takes no scroll argument, so the delta is filled in on the event it has just pushed.
    // The order is x then y, the reverse of the parameters.
    pending_.back().pointer.scrollDelta = {notchesX, notchesY};
}
void HeadlessBackend::PressBack() {
    Queue(BackendEvent::Kind::Back, {}, 0, 0, 0);
}
void HeadlessBackend::Pause() {
    Queue(BackendEvent::Kind::Pause, {}, 0, 0, 0);
}
void HeadlessBackend::Resume() {
    Queue(BackendEvent::Kind::Resume, {}, 0, 0, 0);
}
void HeadlessBackend::SetFocus(bool focused) {
    Queue(focused ? BackendEvent::Kind::FocusGained : BackendEvent::Kind::FocusLost, {}, 0, 0, 0);
}
void HeadlessBackend::RequestQuit() {
    Queue(BackendEvent::Kind::Quit, {}, 0, 0, 0);
}

}  // namespace Engine

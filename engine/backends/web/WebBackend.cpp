/*
 * Connects the engine to a browser page: input, frames, drawing, sound, storage and picture
 * decoding all pass through here. Once RunLoop has registered the callback, the browser calls
 * Tick, which decides whether a frame is due and runs the game's frame function. The page can also
 * call in by itself, through the two C functions at the end, which reach the backend by the
 * `current` pointer. Pictures take two steps: ImageFromBytes starts a decode under a token, and
 * PictureDecoded later matches that token to a texture id.
 */
#include "web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "web/PictureHeader.h"
#include "web/WebAudio.h"
#include "web/WebJs.h"
#include "web/WebText.h"

namespace Engine {
namespace {

// The backend that the page's C calls are passed to; null when there is none, and those calls then
// do nothing.
WebBackend* current = nullptr;

/// Frames between two looks at the data directory for files to put in the browser's storage.
constexpr int kPersistEveryFrames = 30;

void BrowserFrame(void* backend) {
    static_cast<WebBackend*>(backend)->Tick();
}

}  // namespace

WebBackend::WebBackend(WebOptions options) : options_(options) {
    current = this;
    // The engine's log goes to the browser's console, each line at its level.
    Log::SetEchoToStderr(false);
    // Subscribed before the rest is set up, so that messages logged during set-up reach the
    // console as well.
    logToken_ =
        Log::Subscribe([](LogType type, const std::string& message, const std::string& stack) {
            int level = type == LogType::Info ? 0 : type == LogType::Warning ? 1 : 2;
            std::string line = message;
            if (!stack.empty()) line += "\n" + stack;
            lw_console(level, line.c_str());
        });
    lw_start();
    char* folder = lw_storage_folder();
    dataDirectory_ = folder ? folder : "/linkwell";
    // The name has been copied by now, and freeing a null pointer is harmless.
    std::free(folder);
    text_ = std::make_unique<WebText>();
    renderer_ = std::make_unique<WebRenderer>(*text_, options_.painter);
    if (options_.audio) {
        audio_ = std::make_unique<WebAudioOutput>();
        Audio::SetOutput(audio_.get());
    }
    // Room for 256 events in one read; PollEvents works out its capacity from this size.
    raw_.resize(256 * WebEvents::kEventFloats);
    DisplayInfo d = Display();
    Log::Info("[Window] " + std::to_string(d.width) + "x" + std::to_string(d.height) + " at " +
              std::to_string(static_cast<int>(d.dpi)) + " dpi in the browser");
}

WebBackend::~WebBackend() {
    if (audio_) {
        // Detaches the output only if it is still this backend's own, and does so before
        // destroying it, so the engine is not left pointing at a dead object.
        if (&Audio::output() == audio_.get()) Audio::SetOutput(nullptr);
        audio_.reset();
    }
    // The renderer was built on the text engine, so it goes first.
    renderer_.reset();
    text_.reset();
    Log::Unsubscribe(logToken_);
    Log::SetEchoToStderr(true);
    if (current == this) current = nullptr;
}

DisplayInfo WebBackend::Display() const {
    float d[7] = {0, 0, 0, 0, 0, 0, 0};
    lw_display(d);
    DisplayInfo info;
    info.width = std::max(1, static_cast<int>(d[0]));
    info.height = std::max(1, static_cast<int>(d[1]));
    // A density of 1 or less is taken as not reported, and 160 stands in for it.
    info.dpi = d[2] > 1.0f ? d[2] : 160.0f;
    info.safeArea = {d[3], d[4], d[5], d[6]};
    if (info.safeArea.width <= 0 || info.safeArea.height <= 0)
        info.safeArea = {0, 0, static_cast<float>(info.width), static_cast<float>(info.height)};
    return info;
}

void WebBackend::Queue(BackendEvent::Kind kind) {
    BackendEvent e;
    e.kind = kind;
    pending_.push_back(e);
}

void WebBackend::PollEvents(std::vector<BackendEvent>& out) {
    pending_.clear();
    const float height = static_cast<float>(Display().height);
    // Acts only on a change of state, so repeated reports of a hidden page give one Pause event
    // and one call to the audio.
    auto pause = [&](bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        if (audio_) audio_->SetPaused(paused);
        Queue(paused ? BackendEvent::Kind::Pause : BackendEvent::Kind::Resume);
    };
    const int capacity = static_cast<int>(raw_.size()) / WebEvents::kEventFloats;
    for (;;) {
        int n = lw_poll_events(raw_.data(), capacity);
        for (int i = 0; i < n; ++i) {
            const float* e = &raw_[static_cast<size_t>(i) * WebEvents::kEventFloats];
            const int kind = static_cast<int>(e[0]);
            const int browserId = static_cast<int>(e[1]);
            const bool mouse = e[2] == 0.0f;
            // Flips the page's downward y to the engine's upward one: on a canvas 800 high, a y of
            // 100 becomes 700.
            const Vector2 at{e[3], height - e[4]};
            auto pointer = [&](PointerEvent::Type type, int id) {
                BackendEvent be;
                be.kind = BackendEvent::Kind::Pointer;
                be.pointer.type = type;
                be.pointer.pointerId = id;
                be.pointer.position = at;
                pending_.push_back(be);
            };
            switch (kind) {
                case WebEvents::Down: {
                    pointer(PointerEvent::Type::Down, pointers_.Find(browserId, mouse, true));
                    break;
                }
                case WebEvents::Move: {
                    int id = pointers_.Find(browserId, mouse, false);
                    // A move of a pointer that is not down has no id and is dropped.
                    if (id >= 0) pointer(PointerEvent::Type::Move, id);
                    break;
                }
                case WebEvents::Up:
                case WebEvents::Cancel: {
                    int id = pointers_.Find(browserId, mouse, false);
                    // A cancel that follows an up finds no id, so the game gets a single Up for
                    // each Down.
                    if (id < 0) break;
                    pointer(PointerEvent::Type::Up, id);
                    // Released only after its Up is queued; a later Down in the same batch may
                    // take the id again.
                    pointers_.Release(browserId, mouse);
                    break;
                }
                case WebEvents::Wheel: {
                    BackendEvent be;
                    be.kind = BackendEvent::Kind::Pointer;
                    be.pointer.type = PointerEvent::Type::Scroll;
                    be.pointer.position = at;
                    be.pointer.scrollDelta = {e[5], e[6]};
                    if (be.pointer.scrollDelta != Vector2::Zero()) pending_.push_back(be);
                    break;
                }
                case WebEvents::Back:
                    Queue(BackendEvent::Kind::Back);
                    break;
                case WebEvents::Pause:
                    pause(true);
                    break;
                case WebEvents::Resume:
                    pause(false);
                    break;
                case WebEvents::FocusGained:
                    Queue(BackendEvent::Kind::FocusGained);
                    break;
                case WebEvents::FocusLost:
                    Queue(BackendEvent::Kind::FocusLost);
                    break;
                case WebEvents::Resize:
                    Queue(BackendEvent::Kind::Resize);
                    break;
                default:
                    break;
            }
        }
        // A full buffer may mean that more events are waiting, so it reads again until one comes
        // back partly filled.
        if (n < capacity) break;
    }
    out.insert(out.end(), pending_.begin(), pending_.end());
}

bool WebBackend::WantsFrame(double now, int targetFrameRate) {
    // The negative start value marks the first frame, which always runs and is given a nominal
    // delta.
    if (lastFrame_ < 0) {
        lastFrame_ = now;
        frameDelta_ = 1.0 / 60.0;
        return true;
    }
    double elapsed = now - lastFrame_;
    // A display faster than the rate the game asks for skips its extra frames (with a little
    // slack, as the browser's frame times jitter).
    if (targetFrameRate > 0 && elapsed < 1.0 / std::min(targetFrameRate, 1000) - 0.004)
        return false;
    lastFrame_ = now;
    // A long stall (a hidden page, a debugger) counts as one slow frame, not a jump.
    frameDelta_ = std::clamp(elapsed, 0.0, 0.25);
    return true;
}

// The target rate is ignored because WantsFrame has already applied it and stored the delta.
double WebBackend::NextFrameDelta(int /*targetFrameRate*/) {
    return frameDelta_;
}

void WebBackend::Present(Scene& scene) {
    DisplayInfo d = Display();
    renderer_->Render(scene, d.width, d.height);
    // The countdown starts at zero, so the first frame persists and then every thirtieth one does.
    if (--persistCountdown_ <= 0) {
        persistCountdown_ = kPersistEveryFrames;
        Persist();
    }
}

bool WebBackend::OpenUrl(const std::string& url) {
    return lw_open_url(url.c_str()) != 0;
}

bool WebBackend::ImageFromBytes(const std::string& textureId,
                                const std::vector<std::uint8_t>& bytes, int& width, int& height,
                                std::string& error) {
    PictureHeader header;
    if (!ReadPictureHeader(bytes, header, error)) return false;
    width = header.width;
    height = header.height;
    // A new id draws nothing while the browser decodes it, rather than a plain rectangle.
    if (!renderer_->HasTexture(textureId)) {
        Pixmap clear;
        clear.width = clear.height = 1;
        clear.pixels.assign(1, 0u);
        renderer_->SetTexture(textureId, clear);
    }
    const int token = nextDecode_++;
    // Both entries are made before the decode is requested, so the reply finds them however soon
    // it comes.
    decoding_[token] = textureId;
    latestDecode_[textureId] = token;
    lw_picture_decode(token, bytes.data(), static_cast<int>(bytes.size()), header.type.c_str());
    return true;
}

void WebBackend::PictureDecoded(int token, const std::uint8_t* rgba, int width, int height,
                                const std::string& why) {
    auto it = decoding_.find(token);
    if (it == decoding_.end()) return;
    // Copied, because erasing the entry destroys the string it holds.
    const std::string id = it->second;
    decoding_.erase(it);
    auto latest = latestDecode_.find(id);
    // Only the newest request for an id may set its texture. If tokens 5 and 6 are both for one
    // logo, the reply to 5 is dropped and the entry for 6 stays.
    if (latest == latestDecode_.end() || latest->second != token) return;
    latestDecode_.erase(latest);
    if (!rgba || width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        Log::Warning("[Renderer] The browser could not decode the picture '" + id + "'" +
                     (why.empty() ? std::string() : ": " + why));
        return;
    }
    Pixmap pixmap;
    pixmap.width = width;
    pixmap.height = height;
    pixmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixmap.pixels.size(); ++i) {
        const std::uint8_t* p = rgba + i * 4;
        // Repacks R, G, B, A bytes into one value with alpha on top: 11 22 33 FF in hex becomes
        // 0xFF112233.
        pixmap.pixels[i] = static_cast<std::uint32_t>(p[3]) << 24 |
                           static_cast<std::uint32_t>(p[0]) << 16 |
                           static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    renderer_->SetTexture(id, pixmap);
}

void WebBackend::Persist() {
    lw_storage_persist();
}

void WebBackend::RunLoop(std::function<bool()> frame, std::function<void()> suspend) {
    frame_ = std::move(frame);
    suspend_ = std::move(suspend);
    // The first zero leaves the pace to the browser's animation frames, the second makes the call
    // return at once. The browser keeps the raw pointer, so the backend must stay alive while the
    // loop runs.
    emscripten_set_main_loop_arg(BrowserFrame, this, 0, 0);
}

void WebBackend::Tick() {
    if (!frame_) return;
    if (!WantsFrame(emscripten_get_now() / 1000.0, Application::targetFrameRate())) return;
    // When the game ends, the loop is cancelled and the function cleared, so any further Tick
    // returns at its first line. Files are persisted before the page is told of the quit.
    if (!frame_()) {
        emscripten_cancel_main_loop();
        frame_ = {};
        Persist();
        lw_quit();
    }
}

void WebBackend::Suspend() {
    // The game's callback comes first, so that the files it writes are included in the persist
    // that follows.
    if (suspend_) suspend_();
    Persist();
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void linkwell_web_suspend() {
    if (Engine::current) Engine::current->Suspend();
}

extern "C" EMSCRIPTEN_KEEPALIVE void linkwell_web_picture_decoded(int token,
                                                                  const std::uint8_t* rgba,
                                                                  int width, int height,
                                                                  const char* why) {
    // A null reason becomes an empty string, since a std::string cannot be built from a null
    // pointer.
    if (Engine::current)
        Engine::current->PictureDecoded(token, rgba, width, height, why ? why : "");
}

/*
 * Runs the game's window on SDL2. Construction brings up video, then the window, the renderer, and
 * text, UI and sound on top; a step that fails stores its reason and leaves the rest unbuilt, so
 * `ok()` has to be checked before use. PollEvents then turns SDL and injected events into
 * BackendEvents, NextFrameDelta waits out the frame and measures it, and Present draws the scene.
 * Event handling shares state with the others: it marks the safe area stale for Display, and its
 * pause flag slows NextFrameDelta. Positions leave here in output pixels with y pointing up, while
 * SDL's point down.
 */
#include "sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "sdl/ImageDecoder.h"
#include "sdl/LibraryMessages.h"
#include "sdl/OffscreenRenderer.h"
#include "sdl/SdlAudio.h"
#include "sdl/TextEngine.h"
#include "sdl/UiRenderer.h"
#include "sdl/VideoDrivers.h"
#include "sdl/WindowFit.h"

namespace Engine {
namespace {

constexpr float kDefaultDpi = 160.0f;

}  // namespace

std::string SdlBackend::DefaultDataDirectory() {
    char* pref = SDL_GetPrefPath("Hollowpine", "Linkwell");
    if (!pref) {
        Log::Warning(std::string("[Window] No per-user folder (") + SDL_GetError() +
                     "); saving in ./linkwell-data");
        return "linkwell-data";
    }
    // SDL allocated the path, so it is copied before SDL_free gives it back.
    std::string folder = pref;
    SDL_free(pref);
    // SDL ends the path with a separator: "a/b/" becomes "a/b". The size check keeps a bare "/"
    // from turning into an empty path.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

void SdlBackend::ShowError(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) !=
        0)
        Log::Info(std::string("[Window] No message box (") + SDL_GetError() + ")");
}

// Nothing is thrown on failure: each early return leaves `renderer_` null and `error_` set, and
// because construction still completes, the destructor runs and releases whatever was opened by
// then. The order matters, since each step uses what the one before it made.
SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {
    RouteSdlMessages();
    SDL_SetHint(SDL_HINT_APP_NAME, options_.title.c_str());
    // Touches stay touches and the mouse stays the mouse: no synthetic copies either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as an SDLK_AC_BACK key, which PollEvents turns into Back,
    // instead of SDL letting the system leave the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!StartVideo()) return;

    // Settled before the window opens, so DataDirectory() has an answer even when the window or
    // renderer fails. It stays empty when video itself did not start.
    dataDirectory_ =
        options_.dataDirectory.empty() ? DefaultDataDirectory() : options_.dataDirectory;

    if (!OpenWindow()) return;
    // SDL reads this hint as a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Asked to stay off the GPU: the window's own framebuffer too, not a GL texture behind it.
    if (options_.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!options_.softwareRenderer) renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_ && !options_.softwareRenderer) {
        Log::Info(std::string("[Window] No accelerated renderer (") + SDL_GetError() +
                  "); drawing in software");
    }
    // Reached both when software was asked for and when the accelerated renderer failed; only a
    // failure here is fatal. This fallback does not ask for vsync, so NextFrameDelta's clock may
    // be all that sets the pace.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("SDL could not create a renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    // Records what the renderer really got, since a vsync request is not always honoured.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        renderDriver_ = info.name ? info.name : "";
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    // `text_` comes first because the UI renderer is built on it; the destructor takes the two
    // down in reverse.
    text_ = std::make_unique<TextEngine>();
    ui_ = std::make_unique<UiRenderer>(renderer_, *text_, FrameTarget::LosesPixels);
    if (options_.audio) {
        audio_ = std::make_unique<SdlAudioOutput>();
        Audio::SetOutput(audio_.get());
    }
    // Starts the frame clock, so the first NextFrameDelta measures from here and not from counter
    // value 0.
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    DisplayInfo d = Display();
    Log::Info("[Window] " + std::to_string(d.width) + "x" + std::to_string(d.height) + " on " +
              renderDriver_ + (vsync_ ? " with vsync" : " without vsync"));
}

// Starts SDL on a display a player can see, and on failure separates two cases: `noDisplay_` marks
// a missing or unreachable display, while any other failure to start sets `error_` alone.
bool SdlBackend::StartVideo() {
    // SDL_GetHint also reads the SDL_VIDEODRIVER environment variable.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    VideoDriverChoice choice = ChooseVideoDrivers(requested, x11, wayland);
    if (choice.noDisplay) {
        noDisplay_ = true;
        error_ = choice.reason;
        return false;
    }
    // The hint is needed only while SDL_Init picks a driver. It is reset straight after, on
    // failure too; otherwise a later StartVideo in the same process would read this choice back as
    // if someone had requested it.
    if (!choice.drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
    int started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (!choice.drivers.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        if (choice.drivers.empty()) {
            error_ = std::string("SDL could not start its video: ") + SDL_GetError();
        } else {
            noDisplay_ = true;
            std::string where;
            if (x11 && *x11) where = std::string("DISPLAY=") + x11;
            // Names each display variable that is set and not empty, for example "DISPLAY=:0,
            // WAYLAND_DISPLAY=wayland-0".
            if (wayland && *wayland)
                where += (where.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
            error_ = "cannot reach the display (" + where + "): " + SDL_GetError();
        }
        return false;
    }
    // Set before the driver check below, so that when the check fails the destructor still calls
    // SDL_Quit.
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL_Init can succeed on a driver that shows nothing, which would leave the game running
    // unseen. That counts as having no display, unless the driver was named by hint or
    // environment, as tests do.
    if (!(requested && *requested) && driver && IsInvisibleVideoDriver(driver)) {
        noDisplay_ = true;
        error_ = std::string(
                     "there is no display to open a window on (SDL found only its "
                     "invisible ") +
                 driver + " driver)";
        return false;
    }
    return true;
}

bool SdlBackend::OpenWindow() {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // Written back to the options, not just to the flags, so the fitting below is skipped as well.
    options_.fullscreen = true;
#endif
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowSize asked{std::max(1, options_.width), std::max(1, options_.height)};
    WindowSize size = asked;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable{};
    // An invisible driver (tests) has no screen to fit.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool fit = !options_.fullscreen && !(driver && IsInvisibleVideoDriver(driver)) &&
               SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    // Centres within the usable area, not the full screen: a 540 x 960 window in a 1920 x 1040
    // area at 0,0 goes to 690,40.
    if (fit) {
        size = FitWindow(asked, {usable.w, usable.h});
        x = usable.x + (usable.w - size.width) / 2;
        y = usable.y + (usable.h - size.height) / 2;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), x, y, size.width, size.height, flags);
    if (!window_) {
        error_ = std::string("SDL could not open a window: ") + SDL_GetError();
        return false;
    }
    // Where the window manager says how thick its frame is, the frame has to fit as well.
    int top = 0, left = 0, bottom = 0, right = 0;
    // The frame's thickness can only be asked once the window exists, hence a second fitting after
    // creation. If SDL cannot tell, or reports all zeros, the first placement stands.
    if (fit && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        // Fits `asked` again and not `size`, so the result comes from the original shape and not
        // from an already rounded one.
        WindowSize inner = FitWindow(asked, {usable.w - left - right, usable.h - top - bottom});
        if (inner != size) {
            size = inner;
            SDL_SetWindowSize(window_, size.width, size.height);
        }
        // SDL positions the client area, so the left and top borders are added. With borders of 4
        // left, right and bottom and 30 on top, a 540 x 960 window in a 1920 x 1040 area goes to 4
        // + (1912 - 540) / 2 = 690 and 30 + (1006 - 960) / 2 = 53.
        SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - size.width) / 2,
                              usable.y + top + (usable.h - top - bottom - size.height) / 2);
    }
    if (size != asked) {
        std::string dpi;
        // A dpi the player gave shrinks with the window, so the window shows what the asked size
        // would, only smaller; kept as asked, a phone's dpi on a shrunk window leaves too few dp
        // for the screens. The display's own dpi (or the default) belongs to the screen and stays.
        if (options_.dpi > 0.0f) {
            // With 320 dpi asked and 540 x 960 shrunk to 405 x 720, this gives 320 * 405 / 540 =
            // 240. Both come to 270 dp across, so layouts keep their proportions. Display()
            // reports the stored value from then on.
            const float scaled =
                options_.dpi * static_cast<float>(size.width) / static_cast<float>(asked.width);
            char text[96];
            std::snprintf(text, sizeof text, " with %g dpi in place of %g",
                          static_cast<double>(scaled), static_cast<double>(options_.dpi));
            dpi = text;
            options_.dpi = scaled;
        }
        Log::Info("[Window] " + std::to_string(asked.width) + "x" + std::to_string(asked.height) +
                  " does not fit the screen's usable " + std::to_string(usable.w) + "x" +
                  std::to_string(usable.h) + "; opened at " + std::to_string(size.width) + "x" +
                  std::to_string(size.height) + dpi);
    }
    return true;
}

// Takes things down in the reverse of the order they were built, and copes with a constructor that
// stopped early. The UI goes before the text engine and renderer it was built on, and SDL_Quit
// comes last, only if SDL started.
SdlBackend::~SdlBackend() {
    if (audio_) {
        // The engine holds a plain pointer to this output, so it is cleared before the object
        // dies. An output that someone else has set since is left in place.
        if (&Audio::output() == audio_.get()) Audio::SetOutput(nullptr);
        audio_.reset();
    }
    ui_.reset();
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

// Works without a renderer too, falling back on the size in the options. Width and height are at
// least 1, so callers can divide by them.
DisplayInfo SdlBackend::Display() const {
    DisplayInfo d;
    int w = options_.width, h = options_.height;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    d.width = std::max(1, w);
    d.height = std::max(1, h);
    d.dpi = options_.dpi;
    if (d.dpi <= 0.0f) {
        float ddpi = 0.0f;
        int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
        // An answer of 1 or less, or one that is not finite, is treated as unknown and replaced by
        // the default. A negative display index, SDL's error value, becomes display 0.
        if (SDL_GetDisplayDPI(std::max(0, display), &ddpi, nullptr, nullptr) == 0 && ddpi > 1.0f &&
            std::isfinite(ddpi))
            d.dpi = ddpi;
        else
            d.dpi = kDefaultDpi;
    }
    d.safeArea = SafeArea(d.width, d.height);
    return d;
}

Rect SdlBackend::SafeArea(int outputWidth, int outputHeight) const {
    // Asked every frame; the display's bounds are asked of the desktop only when the window
    // changed.
    if (safeAreaKnown_ && safeAreaFor_[0] == outputWidth && safeAreaFor_[1] == outputHeight)
        return safeArea_;
    // The result is kept for this output size until PollEvents sees a window or display event and
    // clears `safeAreaKnown_`. The size is part of the check because it can differ before such an
    // event has been polled.
    safeArea_ = MeasureSafeArea(outputWidth, outputHeight);
    safeAreaFor_[0] = outputWidth;
    safeAreaFor_[1] = outputHeight;
    safeAreaKnown_ = true;
    return safeArea_;
}

// Intersects the window with its display's usable bounds. Whenever SDL cannot answer, or the
// overlap is empty, the whole output is returned, so callers never get an empty area because of
// that.
Rect SdlBackend::MeasureSafeArea(int outputWidth, int outputHeight) const {
    Rect whole{0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    if (!window_) return whole;
    SDL_Rect usable;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return whole;
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return whole;
    // The overlap in window coordinates (y down), then in output pixels (y up).
    int left = std::max(0, usable.x - wx), top = std::max(0, usable.y - wy);
    int right = std::min(ww, usable.x + usable.w - wx);
    int bottom = std::min(wh, usable.y + usable.h - wy);
    if (right <= left || bottom <= top) return whole;  // off the usable area: nothing to avoid
    float sx = static_cast<float>(outputWidth) / static_cast<float>(ww);
    float sy = static_cast<float>(outputHeight) / static_cast<float>(wh);
    // The y origin is measured from the window's bottom edge. A 540 x 960 window at 100,200 on a
    // 1920 x 1040 usable area overlaps down to row 840; with output 1080 x 1920 both scales are 2,
    // giving x 0, y (960 - 840) * 2 = 240, width 1080 and height 1680.
    return {static_cast<float>(left) * sx, static_cast<float>(wh - bottom) * sy,
            static_cast<float>(right - left) * sx, static_cast<float>(bottom - top) * sy};
}

void SdlBackend::Queue(BackendEvent::Kind kind) {
    BackendEvent e;
    e.kind = kind;
    pending_.push_back(e);
}

void SdlBackend::QueuePointer(PointerEvent::Type type, int id, float x, float y) {
    BackendEvent e;
    e.kind = BackendEvent::Kind::Pointer;
    e.pointer.type = type;
    e.pointer.pointerId = id;
    e.pointer.position = {x, y};
    pending_.push_back(e);
}

// Finds the pointer id of a finger, giving it one if `create` is set. Without `create`, an unknown
// finger yields -1, which tells PollEvents to drop the event.
int SdlBackend::PointerForFinger(long long fingerId, bool create) {
    for (auto& [finger, pointer] : fingers_)
        if (finger == fingerId) return pointer;
    if (!create) return -1;
    // The lowest id not held by the mouse or another finger: the first finger on a phone is 0.
    int id = 0;
    // Ends after at most one step more than there are ids in use. With the mouse button held, the
    // first finger gets 1.
    for (;; ++id) {
        bool used = id == 0 && mouseDown_;
        for (auto& f : fingers_)
            used = used || f.second == id;
        if (!used) break;
    }
    fingers_.emplace_back(fingerId, id);
    return id;
}

// Appends to `out` without clearing it: device events first, in SDL's order, then injected ones.
void SdlBackend::PollEvents(std::vector<BackendEvent>& out) {
    pending_.clear();
    int winW = 1, winH = 1, outW = 1, outH = 1;
    if (window_) SDL_GetWindowSize(window_, &winW, &winH);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Window coordinates to display pixels (they differ on high-dpi screens), y flipped.
    float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, winW));
    float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, winH));
    // At 540 x 960 with 1080 x 1920 output, a click at 100,50 becomes 200,1820.
    auto mouse = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx,
                       static_cast<float>(outH) - static_cast<float>(y) * sy};
    };
    // SDL gives finger positions as fractions of the window, so they scale by the output size
    // alone: 0.25,0.1 on 1080 x 1920 becomes 270,1728.
    auto finger = [&](float x, float y) {
        return Vector2{x * static_cast<float>(outW),
                       static_cast<float>(outH) - y * static_cast<float>(outH)};
    };
    auto pause = [&](bool paused) {
        // Several events can announce the same change, such as minimised and hidden. Only a real
        // change passes, so the application gets no repeated Pause or Resume and the sound stays
        // in step.
        if (paused == paused_) return;
        paused_ = paused;
        if (audio_) audio_->SetPaused(paused);
        Queue(paused ? BackendEvent::Kind::Pause : BackendEvent::Kind::Resume);
    };

    SDL_Event ev;
    while (sdlStarted_ && SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                Queue(BackendEvent::Kind::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pause(false);
                break;
            case SDL_DISPLAYEVENT:  // a display turned, came or went
                safeAreaKnown_ = false;
                break;
            case SDL_WINDOWEVENT:
                safeAreaKnown_ = false;  // moved, resized, or onto another display
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Queue(BackendEvent::Kind::FocusGained);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Queue(BackendEvent::Kind::FocusLost);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        pause(false);
                        break;
                    // SIZE_CHANGED comes for resizes made by the program as well as by the user,
                    // whereas RESIZED would miss the former.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Queue(BackendEvent::Kind::Resize);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The kept frame is gone with the device's textures.
                if (ui_) ui_->Invalidate();
                break;
            case SDL_KEYDOWN:
                // Repeats are skipped, so holding the key goes back only once.
                if (!ev.key.repeat &&
                    (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK))
                    Queue(BackendEvent::Kind::Back);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = true;
                {
                    Vector2 p = mouse(ev.button.x, ev.button.y);
                    QueuePointer(PointerEvent::Type::Down, 0, p.x, p.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                {
                    Vector2 p = mouse(ev.motion.x, ev.motion.y);
                    QueuePointer(PointerEvent::Type::Move, 0, p.x, p.y);
                }
                break;
            // A release counts only if its press was seen here, so each mouse Up follows a Down.
            // Clearing `mouseDown_` also frees pointer id 0 for a finger.
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
                    !mouseDown_)
                    break;
                mouseDown_ = false;
                {
                    Vector2 p = mouse(ev.button.x, ev.button.y);
                    QueuePointer(PointerEvent::Type::Up, 0, p.x, p.y);
                }
                break;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Fractions of a notch come from touchpads and smooth wheels.
                float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Vector2 p = mouse(ev.wheel.mouseX, ev.wheel.mouseY);
                BackendEvent e;
                e.kind = BackendEvent::Kind::Pointer;
                e.pointer.type = PointerEvent::Type::Scroll;
                e.pointer.position = p;
                e.pointer.scrollDelta = {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip};
                // A wheel event with no movement on either axis is dropped.
                if (e.pointer.scrollDelta != Vector2::Zero()) pending_.push_back(e);
                break;
            }
            case SDL_FINGERDOWN: {
                int id = PointerForFinger(static_cast<long long>(ev.tfinger.fingerId), true);
                Vector2 p = finger(ev.tfinger.x, ev.tfinger.y);
                QueuePointer(PointerEvent::Type::Down, id, p.x, p.y);
                break;
            }
            case SDL_FINGERMOTION: {
                int id = PointerForFinger(static_cast<long long>(ev.tfinger.fingerId), false);
                if (id < 0) break;
                Vector2 p = finger(ev.tfinger.x, ev.tfinger.y);
                QueuePointer(PointerEvent::Type::Move, id, p.x, p.y);
                break;
            }
            case SDL_FINGERUP: {
                int id = PointerForFinger(static_cast<long long>(ev.tfinger.fingerId), false);
                if (id < 0) break;
                Vector2 p = finger(ev.tfinger.x, ev.tfinger.y);
                QueuePointer(PointerEvent::Type::Up, id, p.x, p.y);
                // Forgotten only after its Up is queued; the id is then free for the next finger
                // that lands.
                fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                              [&](auto& f) { return f.second == id; }),
                               fingers_.end());
                break;
            }
            default:
                break;
        }
    }
    while (!injected_.empty()) {
        const BackendEvent& e = injected_.front();
        // Injected pauses take the same route as real ones, so the sound follows and repeats are
        // dropped.
        if (e.kind == BackendEvent::Kind::Pause || e.kind == BackendEvent::Kind::Resume) {
            pause(e.kind == BackendEvent::Kind::Pause);
        } else {
            pending_.push_back(e);
        }
        // Popped last, because `e` refers to the front element.
        injected_.pop_front();
    }
    out.insert(out.end(), pending_.begin(), pending_.end());
}

// Called once per frame: waits until the frame has lasted long enough, then returns its length in
// seconds. A target of 0 or less means 60, and targets above 1000 are capped.
double SdlBackend::NextFrameDelta(int targetFrameRate) {
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int fps = targetFrameRate > 0 ? std::min(targetFrameRate, 1000) : 60;
    double frame = 1.0 / fps;
    auto elapsed = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) / frequency;
    };
    // Vsync paces presentation; the clock still holds frames to the rate the game asks for when
    // that is slower than the display, or when there is no vsync at all. While paused, a phone
    // gets nothing to draw: wait at a low rate.
    double wanted = paused_ ? std::max(frame, 0.1) : frame;
    double e = elapsed();
    const double busy = e;  // the last frame's work, from its start to here
    // SDL_Delay works in whole milliseconds and may oversleep, so the short remainder is spent
    // spinning on the clock. At 60 fps with 4 ms used, 12.67 ms are left: it sleeps 12, then spins
    // until about 16.47 ms.
    if (e < wanted - 0.001) {
        SDL_Delay(static_cast<Uint32>((wanted - e) * 1000.0));
        while (elapsed() < wanted - 0.0002) {
        }
    }
    // One reading both ends this frame and starts the next, so no time is lost between them and
    // unclamped deltas add up to real time.
    Uint64 now = SDL_GetPerformanceCounter();
    double delta = static_cast<double>(now - lastFrameCounter_) / frequency;
    lastFrameCounter_ = now;
    // Paused frames are left out because their deliberate 0.1 s waits would spoil the figures.
    // `lastDrawSeconds_` comes from the latest Present.
    if (options_.framePacingLog && !paused_) {
        pacing_.Add(delta, busy, lastDrawSeconds_);
        if (auto line = pacing_.TakeReport(fps)) Log::Info(*line);
    }
    // A long stall (a debugger, a dragged window) counts as one slow frame, not a jump.
    return std::clamp(delta, 0.0, 0.25);
}

void SdlBackend::Present(Scene& scene) {
    if (!renderer_) return;
    const Uint64 drawStart = SDL_GetPerformanceCounter();
    ui_->Render(scene);
    // The pixels have to be read before SDL_RenderPresent, after which the back buffer's contents
    // are undefined.
    if (!screenshotPath_.empty()) {
        // The request is taken and cleared first, so it produces one file, and `onScreenshot` may
        // ask for another without it being wiped.
        std::string path = std::move(screenshotPath_);
        screenshotPath_.clear();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        std::string error;
        bool ok = false;
        if (!shot) {
            error = SDL_GetError();
        } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                        shot->pitch) != 0) {
            error = std::string("could not read the frame: ") + SDL_GetError();
        } else {
            ok = SaveSurfacePng(shot, path, error);
        }
        if (shot) SDL_FreeSurface(shot);
        if (ok) {
            Log::Info("[Window] Screenshot written to " + path);
        } else {
            Log::Error("[Window] Screenshot " + path + " failed: " + error);
        }
        if (onScreenshot) onScreenshot(path, ok, error);
    }
    SDL_RenderPresent(renderer_);
    // Covers drawing, any screenshot and the present call, which may include waiting for vsync.
    lastDrawSeconds_ = static_cast<double>(SDL_GetPerformanceCounter() - drawStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlBackend::OpenUrl(const std::string& url) {
    // Success means the system took the request, not that the page opened.
    return SDL_OpenURL(url.c_str()) == 0;
}

bool SdlBackend::SetClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool SdlBackend::ImageFromBytes(const std::string& textureId,
                                const std::vector<std::uint8_t>& bytes, int& width, int& height,
                                std::string& error) {
    // `ui_` is null when the constructor stopped before it had a renderer; there is then nothing
    // to hold the image.
    if (!ui_) {
        error = "the window has no renderer";
        return false;
    }
    return DecodeImageInto(*ui_, textureId, bytes, width, height, error);
}

}  // namespace Engine

// The window backend on SDL's offscreen video driver (a real SDL window with no display): how
// SDL's events become the engine's, the display it reports, frame pacing, and screenshots of the
// presented frame.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "sdl/SdlBackend.h"

namespace {

using Kind = Engine::BackendEvent::Kind;
using Type = Engine::PointerEvent::Type;

// Drives a real backend by pushing hand-made SDL events into SDL's own queue and comparing the
// engine events that come out. SetUp points SDL at the offscreen driver and a temporary data
// folder, which must happen before a backend is made. Open then creates the window and discards
// its start-up events; after that a test pushes input through the small helpers and collects the
// outcome with Poll. The helpers take SDL's conventions, with y counted from the top, while the
// expected positions count from the bottom. The last test hands its backend to a runtime instead
// and reads back a saved frame.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Asked for by name (SDL_Quit forgets hints, the environment stays): the window backend
        // opens on SDL's invisible driver only when asked to.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL builds its preference path from this variable on Linux, so the folders the tests
        // cause to be made land in the temporary directory and not in the user's own data.
        setenv("XDG_DATA_HOME", home.str().c_str(), 1);
    }
    void TearDown() override {
        // The backend closes while the environment it was opened with still stands.
        backend.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("XDG_DATA_HOME");
    }

    // Software rendering is forced on and audio off whatever the caller passes; the other options
    // are kept. The new backend is built before the assignment destroys an old one, so a test that
    // opens twice resets the first itself.
    Engine::SdlBackend& Open(Engine::SdlOptions options = {}) {
        options.softwareRenderer = true;
        options.audio = false;
        backend = std::make_unique<Engine::SdlBackend>(options);
        EXPECT_TRUE(backend->ok()) << backend->error();
        Poll();  // what SDL says about the new window itself
        return *backend;
    }

    // Returns only what has arrived since the last call, since each poll drains the queue into a
    // fresh list.
    std::vector<Engine::BackendEvent> Poll() {
        std::vector<Engine::BackendEvent> out;
        backend->PollEvents(out);
        return out;
    }

    // SDL copies the event into its queue, so handing over the address of a parameter that dies on
    // return is fine.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // so the type decides which are filled in. The button is ignored for motion.
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        Push(e);
    }
    // Only the precise deltas are set; the whole-number x and y of the event stay zero, so the
    // fractions a test passes must be read from the precise fields.
    static void Wheel(float dx, float dy, int x, int y, bool flipped = false, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.preciseX = dx;
        e.wheel.preciseY = dy;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        Push(e);
    }
    // Takes positions as fractions of the window, 0 to 1 from the top left, as SDL reports
    // touches, not pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    static void Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }

    // Declared before backend so that it is destroyed after it: the folder outlasts whatever the
    // backend does on closing.
    LinkwellTest::TempDir home;
    std::unique_ptr<Engine::SdlBackend> backend;
};

TEST_F(SdlBackendTest, MouseIsPointerZeroAndMovesOnlyWhilePressed) {
    Open();
    Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering: the game hears nothing
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 30, 40);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT);  // other buttons are not the pointer
    // Ends the press, so the motion after it counts as hovering again and is dropped like the
    // first one. Six events go in and three come out.
    Mouse(SDL_MOUSEBUTTONUP, 50, 60);
    Mouse(SDL_MOUSEMOTION, 70, 80);
    auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    const Type types[] = {Type::Down, Type::Move, Type::Up};
    // The default window is 960 high, so 20 from the top becomes 960 - 20 = 940 from the bottom.
    const Engine::Vector2 at[] = {{10, 940}, {30, 920}, {50, 900}};  // y counted from the bottom
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].kind, Kind::Pointer);
        EXPECT_EQ(events[i].pointer.type, types[i]);
        EXPECT_EQ(events[i].pointer.pointerId, 0);
        EXPECT_EQ(events[i].pointer.position, at[i]);
    }
}

TEST_F(SdlBackendTest, TheWheelScrollsWhereTheMouseIs) {
    Open();
    Wheel(0, -2, 100, 200);
    // A flipped event has both axes negated: (0.5, 1) must arrive as (-0.5, -1).
    Wheel(0.5f, 1, 10, 20, true);                    // "natural" scrolling: SDL reports it flipped
    // SDL can mirror touches as mouse events marked with this id. Letting them through would count
    // one gesture twice, as finger and as mouse.
    Wheel(0, -1, 10, 20, false, SDL_TOUCH_MOUSEID);  // a touch screen's copy
    Wheel(0, 0, 10, 20);                             // nothing turned
    auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].pointer.type, Type::Scroll);
    EXPECT_EQ(events[0].pointer.pointerId, 0);
    EXPECT_EQ(events[0].pointer.position, (Engine::Vector2{100, 760}));
    EXPECT_EQ(events[0].pointer.scrollDelta, (Engine::Vector2{0, -2}));
    EXPECT_EQ(events[1].pointer.scrollDelta, (Engine::Vector2{-0.5f, -1}));
}

TEST_F(SdlBackendTest, EachFingerIsItsOwnPointer) {
    Open();
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    // Pointer ids are the lowest free numbers, not SDL's finger ids: 77 gets 0 and 78 gets 1, then
    // lifting 77 frees 0 for 79 while 78 keeps 1.
    Finger(SDL_FINGERDOWN, 79, 0.9f, 0.9f);   // takes the id the first finger gave back
    Finger(SDL_FINGERMOTION, 5, 0.2f, 0.2f);  // a finger never seen going down is ignored
    auto events = Poll();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].pointer.pointerId, 0) << "the first finger on a phone is pointer 0";
    // Half of the default width of 540 is 270; a quarter down 960 is 240 from the top, so 720 from
    // the bottom.
    EXPECT_EQ(events[0].pointer.position, (Engine::Vector2{270, 720}));
    EXPECT_EQ(events[1].pointer.pointerId, 1);
    EXPECT_EQ(events[2].pointer.type, Type::Move);
    EXPECT_EQ(events[2].pointer.pointerId, 0);
    EXPECT_EQ(events[3].pointer.type, Type::Up);
    EXPECT_EQ(events[4].pointer.pointerId, 0);
}

TEST_F(SdlBackendTest, KeysWindowAndQuitBecomeApplicationEvents) {
    Open();
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE, true);  // a held key repeats: one back press only
    Key(SDLK_AC_BACK);
    // An ordinary key has no meaning for the game and yields no event.
    Key(SDLK_a);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_MINIMIZED);  // already paused
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    auto events = Poll();
    // Eleven events go in and eight come out, in order: the key repeat, the letter and the second
    // minimise leave nothing behind.
    const Kind expected[] = {Kind::Back,   Kind::Back,        Kind::FocusLost, Kind::Pause,
                             Kind::Resume, Kind::FocusGained, Kind::Resize,    Kind::Quit};
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].kind, expected[i]) << i;
}

TEST_F(SdlBackendTest, InjectedEventsFollowTheDevicesOwn) {
    Open();
    Key(SDLK_ESCAPE);
    Engine::BackendEvent pause;
    pause.kind = Kind::Pause;
    // Goes through the same pause state as the window's own events, which is why the repeat on the
    // next call is swallowed just like a second minimise.
    backend->Inject(pause);
    backend->Inject(pause);  // a second pause while paused is no news
    auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Back);
    EXPECT_EQ(events[1].kind, Kind::Pause);
}

TEST_F(SdlBackendTest, ReportsTheDisplayAndTheDataFolder) {
    Engine::SdlOptions options;
    options.width = 300;
    options.height = 500;
    Open(options);
    Engine::DisplayInfo d = backend->Display();
    EXPECT_EQ(d.width, 300);
    EXPECT_EQ(d.height, 500);
    EXPECT_EQ(d.dpi, 160.0f) << "SDL does not know this display's dpi: the default";
    // With no cut-outs to report, the safe area is the whole window.
    EXPECT_EQ(d.safeArea, (Engine::Rect{0, 0, 300, 500}));
    // The per-user preference folder of the game, under the user's data folder.
    std::filesystem::path data = backend->DataDirectory();
    // This also fixes that the path has no trailing separator, since filename() would then be
    // empty.
    EXPECT_EQ(data.filename(), "Linkwell");
    // Two levels up is the data home, so exactly one folder stands between it and the game's own.
    EXPECT_EQ(data.parent_path().parent_path(), home.path());
    EXPECT_TRUE(std::filesystem::is_directory(data));
    // Closes the first window before the second opens, as Open would otherwise have both alive for
    // a moment.
    backend.reset();

    // An explicit density and folder take the place of the default and of the per-user path.
    options.dpi = 420;
    options.dataDirectory = (home.path() / "custom").string();
    Open(options);
    EXPECT_EQ(backend->Display().dpi, 420.0f);
    EXPECT_EQ(backend->DataDirectory(), options.dataDirectory);
}

TEST_F(SdlBackendTest, FramesWaitForTheTargetRateAndLongStallsAreCapped) {
    Open();
    // Sets the starting point, so its own result is not checked: each later call is measured from
    // the one before it.
    backend->NextFrameDelta(30);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(backend->NextFrameDelta(30), 1.0 / 30.0 - 0.001);
    SDL_Delay(400);
    // The 400 ms stall must come back as no more than 250 ms, so game time does not leap after a
    // hang.
    EXPECT_LE(backend->NextFrameDelta(60), 0.25);
}

TEST_F(SdlBackendTest, PresentDrawsTheSceneAndWritesScreenshots) {
    auto owned = std::make_unique<Engine::SdlBackend>([] {
        Engine::SdlOptions o;
        o.width = 200;
        o.height = 100;
        o.softwareRenderer = true;
        o.audio = false;
        o.dataDirectory = "";
        return o;
    }());
    ASSERT_TRUE(owned->ok()) << owned->error();
    // Taken before the pointer is moved into the runtime, which leaves owned empty. The reference
    // is good for as long as the runtime keeps the backend.
    Engine::SdlBackend& window = *owned;
    Engine::RuntimeOptions ro;
    ro.assetsDirectory = LINKWELL_TEST_ASSETS_DIR;
    Engine::Runtime runtime(std::move(owned), ro);
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>().referenceResolution = {200, 100};
    Engine::GameObject& left = Engine::GameObject::Create("Left", &canvas);
    auto& rt = left.rectTransform();
    rt.anchorMin = {0, 0};
    // Anchors from 0 to half the width with no extra size make the image fill exactly the left 100
    // of 200 pixels, at full height.
    rt.anchorMax = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    left.AddComponent<Engine::Image>().color = Engine::Color::FromRgb(0x20C040);
    std::string shot = (home.path() / "window.png").string();
    bool written = false;
    window.onScreenshot = [&](const std::string&, bool ok, const std::string&) { written = ok; };
    // Only asks for the picture; the file is written and the callback run during the next frame,
    // so both must be set up before RunFrame.
    window.RequestScreenshot(shot);
    runtime.RunFrame();
    ASSERT_TRUE(written);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // The loaded file may have any pixel layout. Converting to ARGB8888 gives 32-bit pixels with
    // red, green and blue in the order of the hex constants below.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Rows are found by pitch, in bytes, because SDL may pad them; only then is x counted in whole
    // pixels. The mask strips alpha, leaving 0xRRGGBB.
    auto pixel = [png](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(
                   static_cast<const std::uint8_t*>(png->pixels) + y * png->pitch)[x] &
               0xFFFFFF;
    };
    EXPECT_EQ(pixel(50, 50), 0x20C040u);
    // The right half must merely not be the image's colour, so the test does not depend on the
    // background's exact value.
    EXPECT_NE(pixel(150, 50), 0x20C040u);
    SDL_FreeSurface(png);
    runtime.Shutdown();
}

}  // namespace

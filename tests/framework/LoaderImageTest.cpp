// The web picture: downloaded from a server this test starts on 127.0.0.1, decoded and drawn; a
// missing picture, a page that is not a picture and a server that is down log why and leave the
// image as it was.

#include "framework/LoaderImage.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <SDL.h>
#include <SDL_image.h>

#include <any>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkHooks.h"
#include "framework/InvokeOnMainThread.h"
#include "sdl/ImageDecoder.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Engine::GameObject;
using Hollowpine::WebResponse;

/// A 16 x 16 PNG of one colour.
std::string PngOf(std::uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::vector<char> buffer(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(s, rw, 0);
    auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), size);
}

/// Downloads with an HTTP client on a thread of its own and hands the answer to the main thread,
/// the way the game's HTTP client does.
class HttpHooks : public Hollowpine::FrameworkHooks {
public:
    HttpHooks() { Install(this); }
    ~HttpHooks() override {
        for (auto& t : threads)
            t.join();
        Install(nullptr);
    }
    void Fetch(const std::string& url, FetchDone done) override {
        threads.emplace_back([url, done] {
            // "http://host:port/path"
            size_t slash = url.find('/', url.find("//") + 2);
            httplib::Client client(url.substr(0, slash));
            client.set_connection_timeout(2);
            client.set_read_timeout(2);
            WebResponse response;
            if (auto result = client.Get(url.substr(slash))) {
                response.completed = true;
                response.status = result->status;
                response.body.assign(result->body.begin(), result->body.end());
                if (result->status >= 400) response.error = result->reason;
            } else {
                response.error = httplib::to_string(result.error());
            }
            Hollowpine::InvokeOnMainThread::Action(
                [done](std::any arg) { done(std::any_cast<WebResponse>(arg)); }, response);
        });
    }
    std::vector<std::thread> threads;
};

class LoaderImageTest : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        Engine::HeadlessOptions options;
        options.display = {400, 400, 160.0f, {0, 0, 400, 400}};
        Boot(options);
        frame = std::make_unique<Engine::OffscreenRenderer>(400, 400);
        headless->imageDecoder = [this](const std::string& id,
                                        const std::vector<std::uint8_t>& bytes, int& w, int& h,
                                        std::string& why) {
            return Engine::DecodeImageInto(frame->ui(), id, bytes, w, h, why);
        };
        Hollowpine::InvokeOnMainThread::CreateInstance();

        server.Get("/logo.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(PngOf(0xFF20C060), "image/png");
        });
        server.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a picture</html>", "text/html");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // Until its loop runs, a stop would be missed and the thread never end.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        server.stop();
        if (serverThread.joinable()) serverThread.join();
        hooks.reset();
        EngineTest::TearDown();
    }

    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    Engine::RawImage& MakeLogo(const std::string& url) {
        GameObject& canvas = GameObject::Create("canvas");
        canvas.AddComponent<Engine::Canvas>();
        GameObject& o = GameObject::Create("logo", &canvas);
        o.rectTransform().sizeDelta = {200, 200};
        auto& raw = o.AddComponent<Engine::RawImage>();
        raw.texture = "placeholder";
        auto& loader = o.AddComponent<Hollowpine::LoaderImage>();
        loader.Url = url;
        loader.logo = &raw;
        return raw;
    }
    /// Frames until the download has been handed back (or a few seconds have passed).
    void WaitForAnswer(LinkwellTest::LogCapture& log, Engine::RawImage& raw) {
        for (int i = 0;
             i < 400 && raw.texture == "placeholder" && log.CountContaining("[LoaderImage]") == 0;
             ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::unique_ptr<HttpHooks> hooks = std::make_unique<HttpHooks>();
    std::unique_ptr<Engine::OffscreenRenderer> frame;
};

TEST_F(LoaderImageTest, APictureFromTheServerIsShownWhenItArrives) {
    LinkwellTest::LogCapture log;
    Engine::RawImage& raw = MakeLogo(Address("/logo.png"));
    WaitForAnswer(log, raw);
    EXPECT_EQ(raw.texture, Hollowpine::LoaderImage::TextureIdFor(Address("/logo.png")));
    EXPECT_EQ(log.CountContaining("[LoaderImage]"), 0);
    frame->Render(scene());
    EXPECT_EQ(frame->PixelAt(200, 200) & 0xFFFFFF, 0x20C060u) << "the picture is drawn";
}

TEST_F(LoaderImageTest, FailedDownloadsLogWhyAndLeaveTheImage) {
    // A server that was up and has gone: nothing listens on its port any more.
    int closedPort = 0;
    {
        httplib::Server gone;
        closedPort = gone.bind_to_any_port("127.0.0.1");
        std::thread loop([&gone] { gone.listen_after_bind(); });
        while (!gone.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        gone.stop();
        loop.join();
    }
    struct Case {
        std::string url;
        std::string reason;
    };
    const Case cases[] = {
        {Address("/missing.png"), "HTTP status 404"},
        {Address("/page"), "not a picture"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/logo.png", "Connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LinkwellTest::LogCapture log;
        Engine::RawImage& raw = MakeLogo(c.url);
        WaitForAnswer(log, raw);
        EXPECT_EQ(raw.texture, "placeholder");
        ASSERT_EQ(log.CountContaining("[LoaderImage] " + c.url + ": "), 1);
        EXPECT_EQ(log.CountContaining(c.reason), 1);
        for (const auto& e : log.entries) {
            if (e.message.find("[LoaderImage]") != std::string::npos) {
                EXPECT_EQ(e.type, Engine::LogType::Info);
            }
        }
    }
}

TEST_F(LoaderImageTest, WithoutAWebClientNothingIsFetched) {
    hooks.reset();  // the defaults: no network
    LinkwellTest::LogCapture log;
    Engine::RawImage& raw = MakeLogo(Address("/logo.png"));
    Frames(2);
    EXPECT_EQ(raw.texture, "placeholder");
    EXPECT_EQ(log.CountContaining("no web client"), 1);
}

TEST_F(LoaderImageTest, AnImageGoneBeforeTheAnswerIsLeftAlone) {
    LinkwellTest::LogCapture log;
    Engine::RawImage& raw = MakeLogo(Address("/logo.png"));
    Frames(1);
    Engine::Destroy(raw.gameObject());
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(log.CountContaining("[LoaderImage]"), 0);
}

}  // namespace

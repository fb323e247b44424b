// A picture from the web through the game's own HTTP client: downloaded from a server this test
// starts on 127.0.0.1, decoded and drawn; a missing picture and a server that is down leave the
// image as it was and log why.

#include "framework/LoaderImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "FrameworkServices.h"
#include "LocalHttpServer.h"
#include "PngBytes.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "sdl/ImageDecoder.h"
#include "sdl/OffscreenRenderer.h"

namespace {

using Engine::GameObject;

class LoaderImageDownloadTest : public LinkwellTest::EngineTest {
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
        Linkwell::InstallFrameworkServices();
        const std::vector<std::uint8_t> png = LinkwellTest::PngOf(16, 16, 0xFF2060C0);
        server.Serve("/logo.png", 200, std::string(png.begin(), png.end()), "image/png");
        server.Serve("/missing.png", 404, "gone");
        server.Start();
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
    /// Frames (and real time) until the image changed or the loader said why not.
    void WaitForAnswer(LinkwellTest::LogCapture& log, Engine::RawImage& raw) {
        for (int i = 0;
             i < 500 && raw.texture == "placeholder" && log.CountContaining("[LoaderImage]") == 0;
             ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    LinkwellTest::LocalHttpServer server;
    std::unique_ptr<Engine::OffscreenRenderer> frame;
};

TEST_F(LoaderImageDownloadTest, APictureFromTheServerIsDrawnWhenItArrives) {
    LinkwellTest::LogCapture log;
    Engine::RawImage& raw = MakeLogo(server.Url("/logo.png"));
    WaitForAnswer(log, raw);
    EXPECT_EQ(raw.texture, Hollowpine::LoaderImage::TextureIdFor(server.Url("/logo.png")));
    EXPECT_EQ(server.Hits("/logo.png"), 1);
    frame->Render(scene());
    EXPECT_EQ(frame->PixelAt(200, 200) & 0xFFFFFF, 0x2060C0u);
}

TEST_F(LoaderImageDownloadTest, AMissingPictureOrAServerThatIsDownLeaveTheImage) {
    for (const std::string& url :
         {server.Url("/missing.png"), LinkwellTest::AddressOfServerThatIsDown("/logo.png")}) {
        SCOPED_TRACE(url);
        LinkwellTest::LogCapture log;
        Engine::RawImage& raw = MakeLogo(url);
        WaitForAnswer(log, raw);
        EXPECT_EQ(raw.texture, "placeholder");
        EXPECT_EQ(log.CountContaining("[LoaderImage] " + url + ": "), 1);
    }
}

}  // namespace

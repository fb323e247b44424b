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

#include "FrameworkServices.h"
#include "LocalHttpServer.h"
#include "PngBytes.h"
#include "WebPictureFixture.h"

namespace {

class LoaderImageDownloadTest : public LinkwellTest::WebPictureTest {
protected:
    void SetUp() override {
        WebPictureTest::SetUp();
        Linkwell::InstallFrameworkServices();
        const std::vector<std::uint8_t> png = LinkwellTest::PngOf(16, 16, 0xFF2060C0);
        server.Serve("/logo.png", 200, std::string(png.begin(), png.end()), "image/png");
        server.Serve("/missing.png", 404, "gone");
        server.Start();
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

// Pictures that arrive at run time in a real window (SDL's offscreen video driver): bytes decode
// into a texture of the window's renderer, and bytes that are no picture, or a picture too large,
// are refused with a reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "PngBytes.h"
#include "engine/Images.h"
#include "engine/Runtime.h"
#include "sdl/ImageDecoder.h"
#include "sdl/SdlBackend.h"

namespace {

std::vector<std::uint8_t> Png(int w, int h) {
    return LinkwellTest::PngOf(w, h, 0xFF336699);
}

TEST(WindowPictures, BytesBecomeATextureOrAReasonWhyNot) {
    LinkwellTest::TempDir home;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("XDG_DATA_HOME", home.str().c_str(), 1);
    {
        Engine::SdlOptions options;
        options.softwareRenderer = true;
        options.audio = false;
        options.dataDirectory = home.str();
        auto backend = std::make_unique<Engine::SdlBackend>(options);
        ASSERT_TRUE(backend->ok()) << backend->error();
        Engine::Runtime runtime(std::move(backend));

        std::string error;
        Engine::ImageSize size;
        EXPECT_TRUE(Engine::Images::FromBytes("web:logo", Png(24, 12), error, &size)) << error;
        EXPECT_EQ(size.width, 24);
        EXPECT_EQ(size.height, 12);

        struct Case {
            std::vector<std::uint8_t> bytes;
            std::string reason;
        };
        const Case refused[] = {
            {{}, "empty"},
            {{'<', 'h', 't', 'm', 'l', '>'}, "not a picture"},
            {Png(Engine::kMaxDecodedImageSide + 1, 1), "more than 4096 a side"},
        };
        for (const Case& c : refused) {
            error.clear();
            EXPECT_FALSE(Engine::Images::FromBytes("web:bad", c.bytes, error));
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("XDG_DATA_HOME");
    std::string error;
    EXPECT_FALSE(Engine::Images::FromBytes("web:logo", Png(2, 2), error)) << "no game running";
}

}  // namespace

#pragma once
// A headless 400 x 400 run whose frames the real renderer draws, with run-time pictures decoded
// into it, and a logo (a RawImage with a LoaderImage) to load pictures from the web into.

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/LoaderImage.h"
#include "sdl/ImageDecoder.h"
#include "sdl/OffscreenRenderer.h"

namespace LinkwellTest {

class WebPictureTest : public EngineTest {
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
    }

    /// A 200 x 200 logo in the middle of the display showing "placeholder" until `url` arrives.
    Engine::RawImage& MakeLogo(const std::string& url) {
        Engine::GameObject& canvas = Engine::GameObject::Create("canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& o = Engine::GameObject::Create("logo", &canvas);
        o.rectTransform().sizeDelta = {200, 200};
        auto& raw = o.AddComponent<Engine::RawImage>();
        raw.texture = "placeholder";
        auto& loader = o.AddComponent<Hollowpine::LoaderImage>();
        loader.Url = url;
        loader.logo = &raw;
        return raw;
    }

    std::unique_ptr<Engine::OffscreenRenderer> frame;
};

}  // namespace LinkwellTest

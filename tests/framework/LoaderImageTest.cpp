// The web picture: what it does with each answer the game's web client can give (a picture, an
// error status, bytes that are no picture, no answer at all, an answer after the image is gone),
// and without a web client. The download itself, from a server on 127.0.0.1, is tested with the
// game's client in tests/app.

#include "framework/LoaderImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PngBytes.h"
#include "WebPictureFixture.h"
#include "framework/FrameworkHooks.h"

namespace {

using Hollowpine::WebResponse;

/// Answers every download with `answer`, in the frame after it was asked for.
class AnsweringHooks : public Hollowpine::FrameworkHooks {
public:
    AnsweringHooks() { Install(this); }
    ~AnsweringHooks() override { Install(nullptr); }
    void Fetch(const std::string& url, FetchDone done) override {
        asked.push_back(url);
        pending.push_back(std::move(done));
    }
    /// Hands the answer to every download asked for so far.
    void Answer() {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& done : waiting)
            done(answer);
    }
    WebResponse answer;
    std::vector<std::string> asked;
    std::vector<FetchDone> pending;
};

WebResponse Answered(int status, std::vector<std::uint8_t> body, std::string error = {}) {
    WebResponse r;
    r.completed = true;
    r.status = status;
    r.body = std::move(body);
    r.error = std::move(error);
    return r;
}

class LoaderImageTest : public LinkwellTest::WebPictureTest {
protected:
};

TEST_F(LoaderImageTest, APictureIsShownWhenItArrives) {
    AnsweringHooks hooks;
    hooks.answer = Answered(200, LinkwellTest::PngOf(16, 16, 0xFF20C060));
    Engine::RawImage& raw = MakeLogo("https://example.org/logo.png");
    Frames(1);
    EXPECT_EQ(hooks.asked, std::vector<std::string>{"https://example.org/logo.png"});
    EXPECT_EQ(raw.texture, "placeholder") << "nothing until the answer";
    hooks.Answer();
    EXPECT_EQ(raw.texture, Hollowpine::LoaderImage::TextureIdFor("https://example.org/logo.png"));
    frame->Render(scene());
    EXPECT_EQ(frame->PixelAt(200, 200) & 0xFFFFFF, 0x20C060u) << "the picture is drawn";
}

TEST_F(LoaderImageTest, FailedDownloadsLogWhyAndLeaveTheImage) {
    WebResponse noAnswer;
    noAnswer.error = "Connection refused";
    struct Case {
        WebResponse answer;
        std::string line;
    };
    const Case cases[] = {
        {Answered(404, {}, "Not Found"),
         "[LoaderImage] https://example.org/a: HTTP status 404 Not Found"},
        {Answered(500, {}), "[LoaderImage] https://example.org/a: HTTP status 500"},
        {Answered(200, {'<', 'p', '>'}), "[LoaderImage] https://example.org/a: not a picture"},
        {noAnswer, "[LoaderImage] https://example.org/a: Connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AnsweringHooks hooks;
        hooks.answer = c.answer;
        Engine::RawImage& raw = MakeLogo("https://example.org/a");
        Frames(1);
        LinkwellTest::LogCapture log;
        hooks.Answer();
        EXPECT_EQ(raw.texture, "placeholder");
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].message.rfind(c.line, 0), 0u) << log.entries[0].message;
        EXPECT_EQ(log.entries[0].type, Engine::LogType::Info);
        Engine::Destroy(raw.gameObject());
        Frames(1);
    }
}

TEST_F(LoaderImageTest, AnAnswerAfterTheImageIsGoneIsDropped) {
    AnsweringHooks hooks;
    hooks.answer = Answered(200, LinkwellTest::PngOf(4, 4, 0xFF000000));
    Engine::RawImage& raw = MakeLogo("https://example.org/logo.png");
    Frames(1);
    Engine::Destroy(raw.gameObject());
    Frames(1);
    LinkwellTest::LogCapture log;
    hooks.Answer();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(LoaderImageTest, WithoutAWebClientNothingIsFetched) {
    LinkwellTest::LogCapture log;
    Engine::RawImage& raw = MakeLogo("https://example.org/logo.png");
    Frames(2);
    EXPECT_EQ(raw.texture, "placeholder");
    EXPECT_EQ(log.CountContaining("no web client"), 1);
}

}  // namespace

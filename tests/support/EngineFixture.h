#pragma once
// A headless runtime in a fresh temporary data folder, for tests that need a scene and frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "headless/HeadlessBackend.h"

namespace LinkwellTest {

/// A folder under the system's temporary directory, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("linkwell-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Collects the engine log's messages while alive.
class LogCapture {
public:
    LogCapture() {
        token_ = Engine::Log::Subscribe(
            [this](Engine::LogType type, const std::string& message, const std::string&) {
                entries.push_back({type, message});
            });
    }
    ~LogCapture() { Engine::Log::Unsubscribe(token_); }
    struct Entry {
        Engine::LogType type;
        std::string message;
    };
    std::vector<Entry> entries;

    int Count(const std::string& message) const {
        int n = 0;
        for (auto& e : entries)
            if (e.message == message) ++n;
        return n;
    }
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (auto& e : entries)
            if (e.message.find(part) != std::string::npos) ++n;
        return n;
    }

private:
    int token_ = 0;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    void Boot(Engine::HeadlessOptions options = {}) {
        runtime.reset();
        options.dataDirectory = data.str();
        auto backend = std::make_unique<Engine::HeadlessBackend>(options);
        headless = backend.get();
        Engine::RuntimeOptions runtimeOptions;
        runtimeOptions.assetsDirectory = LINKWELL_TEST_ASSETS_DIR;
        runtimeOptions.randomSeed = 12345;
        runtime = std::make_unique<Engine::Runtime>(std::move(backend), runtimeOptions);
    }

    void TearDown() override { runtime.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->RunFrame();
    }
    Engine::Scene& scene() { return runtime->scene(); }
    /// Presses and releases pointer 0 on the centre of the named object, as a finger taps it:
    /// down in one frame, up in the next.
    void TapObject(const std::string& name) {
        Engine::GameObject* o = scene().Find(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on screen";
        Engine::Vector2 c = o->rectTransform().WorldRect().center();
        headless->PointerDown(c.x, c.y);
        Frames(1);
        headless->PointerUp(c.x, c.y);
        Frames(1);
    }

    TempDir data;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::HeadlessBackend* headless = nullptr;
};

}  // namespace LinkwellTest

#pragma once
// Tagged log lines for the whole game. Every line goes to the engine log as "[tag] message"; when a
// Logger sits in the scene it also appends a copy of each line to an on-screen text (a debugging
// console), optionally colouring warnings and errors, and adds the exceptions the engine reports.
//
// The static entry points are called on the main thread. Exceptions may be logged by the engine on
// any thread (a worker's failure, for instance): the registered logger takes those from its own
// listener and appends them on the main thread, at once when they are logged there and otherwise
// in its next frame.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"

namespace Hollowpine {

class Logger : public Engine::Component {
public:
    /// Receives a copy of every line when set; its text only grows.
    Engine::WeakRef<Engine::Text> logText;
    /// Wrap warning and error lines in colour tags before they reach logText.
    bool enableTextColor = false;
    Engine::Color warningColor = Engine::Color::White();
    Engine::Color errorColor = Engine::Color::White();

    static void Log(const std::string& tag, const std::string& message);
    static void LogWarning(const std::string& tag, const std::string& message);
    static void LogError(const std::string& tag, const std::string& message);

    /// The registered logger. When none is registered the scene is searched for an active one,
    /// which is then registered and starts listening to the engine log. Nothing when there is
    /// none; no warning is logged for that.
    static Logger* Instance();

    /// "<color=#RRGGBBAA>text</color>", each channel as two upper-case hexadecimal digits
    /// (the channel clamped to [0, 1] and rounded to 0..255).
    static std::string AddColorTags(const std::string& text, Engine::Color color);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Register();
    void Subscribe();
    void Append(const std::string& line);
    void OnEngineMessage(Engine::LogType type, const std::string& message,
                         const std::string& stack);
    void FlushPending();

    static Engine::WeakRef<Logger>& Slot();

    int subscription_ = 0;
    std::thread::id mainThread_;
    std::mutex pendingMutex_;
    std::vector<std::string> pending_;
};

}  // namespace Hollowpine

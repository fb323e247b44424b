#pragma once
// The engine log: information, warning and error lines to stderr, plus subscribers that see every
// message with its kind (exceptions carry their stack text).

#include <functional>
#include <string>

namespace Engine {

enum class LogType { Info, Warning, Error, Exception };

class Log {
public:
    using Listener =
        std::function<void(LogType type, const std::string& message, const std::string& stack)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Exception(const std::string& message, const std::string& stack = {});
    static void Write(LogType type, const std::string& message, const std::string& stack = {});

    /// Every message reaches every listener, on the thread that logged it. Returns a token for
    /// Unsubscribe. A listener may log itself: that message is not delivered back to listeners.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int token);

    /// Turns the stderr copy off or on (tests keep their output readable with it off).
    static void SetEchoToStderr(bool echo);
};

}  // namespace Engine

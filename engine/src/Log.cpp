/*
 * Sends log messages to stderr and to subscribed listeners, with the level methods all going
 * through Write. One recursive mutex guards the listener list and the echo flag. It stays held
 * during delivery, so messages from several threads go out one at a time, while a listener may
 * itself log or change subscriptions on the same thread.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextToken = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Set while this thread is calling listeners. A message logged from inside one is echoed but not
// delivered, which prevents endless recursion.
thread_local bool delivering = false;

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Info:
            return "INFO ";
        case LogType::Warning:
            return "WARN ";
        case LogType::Error:
            return "ERROR";
        case LogType::Exception:
            return "EXCEPTION";
    }
    return "";
}

}  // namespace

void Log::Info(const std::string& message) {
    Write(LogType::Info, message);
}
void Log::Warning(const std::string& message) {
    Write(LogType::Warning, message);
}
void Log::Error(const std::string& message) {
    Write(LogType::Error, message);
}
void Log::Exception(const std::string& message, const std::string& stack) {
    Write(LogType::Exception, message, stack);
}

void Log::Write(LogType type, const std::string& message, const std::string& stack) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        std::fprintf(stderr, "%s %s\n", Prefix(type), message.c_str());
        if (!stack.empty()) std::fprintf(stderr, "%s\n", stack.c_str());
    }
    if (delivering) return;
    delivering = true;
    // Copy: a listener may subscribe or unsubscribe while being called.
    auto listeners = state.listeners;
    for (auto& entry : listeners) {
        try {
            entry.second(type, message, stack);
        } catch (...) {
            // A faulty listener must not take the log down with it.
        }
    }
    // Reached even when a listener throws, because the loop swallows the exception; otherwise this
    // thread would deliver nothing more.
    delivering = false;
}

int Log::Subscribe(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Log::Unsubscribe(int token) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    for (auto it = state.listeners.begin(); it != state.listeners.end(); ++it) {
        if (it->first == token) {
            state.listeners.erase(it);
            // Leaves at once, since the erase has invalidated the iterator and tokens are not
            // repeated. An unknown token changes nothing.
            return;
        }
    }
}

void Log::SetEchoToStderr(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace Engine

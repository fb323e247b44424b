#pragma once
// A list of callbacks that the game invokes as one: button clicks, scroll movement, value changes.
//
//   Event<float> onValueChanged;
//   int token = onValueChanged.AddListener([](float v) { ... });
//   onValueChanged.Invoke(0.5f);
//   onValueChanged.RemoveListener(token);
//
// Invoke calls the listeners present when it starts, in the order they were added. A listener may
// remove itself or any other listener (a removed listener that has not run yet is skipped) and may
// add listeners (they run from the next Invoke on). Invoke may be called again from a listener.
// A listener that throws is logged (kind Exception) and the others still run.

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Adds a listener and returns the token that removes it (tokens are never 0).
    int AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->token = nextToken_++;
        entry->listener = std::move(listener);
        entries_.push_back(entry);
        return entry->token;
    }

    /// Removes the listener of this token; unknown tokens are ignored.
    void RemoveListener(int token) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->token == token) {
                entries_[i]->removed = true;
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
    }

    void RemoveAllListeners() {
        for (auto& e : entries_)
            e->removed = true;
        entries_.clear();
    }

    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        // The snapshot keeps every listener alive while it runs, even one that removes itself.
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed || !e->listener) continue;
            try {
                e->listener(args...);
            } catch (const std::exception& ex) {
                Log::Exception(ex.what(), "at Event listener");
            } catch (...) {
                Log::Exception("unknown exception", "at Event listener");
            }
        }
    }

private:
    struct Entry {
        int token = 0;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextToken_ = 1;
};

}  // namespace Engine

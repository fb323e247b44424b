#pragma once
// Runs one engine callback; an exception is logged (kind Exception) instead of ending the frame, so
// one faulty component cannot stop the game. The place is only put into words when something threw,
// so the per-frame calls cost nothing extra.

#include <exception>
#include <string>

#include "engine/Log.h"

namespace Engine::detail {

/// `object` names the scene object (may be empty), `callback` the step ("Update").
template <class F>
void SafeCall(const std::string& object, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what(),
                       "at " + (object.empty() ? std::string() : object + ".") + callback);
    } catch (...) {
        Log::Exception("unknown exception",
                       "at " + (object.empty() ? std::string() : object + ".") + callback);
    }
}

}  // namespace Engine::detail

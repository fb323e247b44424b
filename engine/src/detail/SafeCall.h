#pragma once
// Runs one engine callback; an exception is logged (kind Exception) instead of ending the frame, so
// one faulty component cannot stop the game.

#include <exception>
#include <string>

#include "engine/Log.h"

namespace Engine::detail {

template <class F>
void SafeCall(const std::string& where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "at " + where);
    } catch (...) {
        Log::Exception("unknown exception", "at " + where);
    }
}

}  // namespace Engine::detail

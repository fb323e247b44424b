#pragma once
// How the providers treat a failure of their service: log it as an error, with the provider's
// tag and the failure's own text, and return normally so that the next provider still gets the
// event.

#include <exception>
#include <string>

#include "engine/Log.h"

namespace Kestrel::Analytics::detail {

template <class Call>
void Guarded(const char* tag, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(tag) + " " + e.what());
    } catch (...) {
        Engine::Log::Error(std::string(tag) + " An unknown failure of the service");
    }
}

}  // namespace Kestrel::Analytics::detail

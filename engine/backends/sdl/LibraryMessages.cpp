/*
 * Redirects the messages of SDL and ALSA by installing callbacks in those libraries. SDL's lines
 * pass through one function that picks the engine log level, while ALSA's go to a handler that
 * does nothing. Both settings are process-wide, so they belong before the SDL calls whose messages
 * they should catch.
 */
#include "sdl/LibraryMessages.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <string>

#include "engine/Log.h"

namespace Engine {
namespace {

// Error and critical both end in the default branch, as would an unknown priority. A null message
// becomes an empty line after the tag.
void ToEngineLog(void*, int /*category*/, SDL_LogPriority priority, const char* message) {
    std::string line = std::string("[SDL] ") + (message ? message : "");
    switch (priority) {
        case SDL_LOG_PRIORITY_VERBOSE:
        case SDL_LOG_PRIORITY_DEBUG:
            return;  // SDL's chatter for its own developers
        case SDL_LOG_PRIORITY_INFO:
            Log::Info(line);
            return;
        case SDL_LOG_PRIORITY_WARN:
            Log::Warning(line);
            return;
        default:
            Log::Error(line);
            return;
    }
}

// ALSA's snd_lib_error_handler_t.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void RouteSdlMessages() {
    SDL_LogSetOutputFunction(ToEngineLog, nullptr);
}

void SilenceAlsaErrors() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The static initialiser runs once, however often the function is called, so the library is
    // opened a single time.
    static const bool done = [] {
        // Held open for the whole run, so the quiet handler outlives SDL's own use of ALSA.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        // Looked up at run time, so the program needs no link to ALSA and still starts where it is
        // not installed.
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(QuietAlsa);
        return set != nullptr;
    }();
    (void)done;
#endif
}

}  // namespace Engine

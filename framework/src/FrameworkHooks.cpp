/*
 * Gives callers the installed hooks, or a default object while none are installed. Install keeps a
 * bare pointer without owning it, and null restores the defaults.
 */
#include "framework/FrameworkHooks.h"

namespace Hollowpine {

namespace {
FrameworkHooks* installed = nullptr;
}

FrameworkHooks& FrameworkHooks::Current() {
    static FrameworkHooks defaults;
    return installed ? *installed : defaults;
}

void FrameworkHooks::Install(FrameworkHooks* hooks) {
    installed = hooks;
}

// This base version calls done before it returns, with only an error set.
void FrameworkHooks::Fetch(const std::string& url, FetchDone done) {
    WebResponse response;
    response.error = "no web client to fetch " + url;
    if (done) done(std::move(response));
}

}  // namespace Hollowpine

/*
 * Calls static methods of a native Android class whose name comes from the service settings. The
 * class is looked up on first use and the outcome, found or not, is kept in one shared Handle
 * until Reset.
 */
#include "services/dialogs/AndroidNativeUI.h"

#include "engine/Log.h"
#include "services/settings/ServiceSettings.h"

namespace Hollowpine::Linkwell {
namespace {

struct Handle {
    // Tells "not looked up yet" from "looked up and not found", since nativeClass is null in both
    // cases.
    bool made = false;
    std::shared_ptr<Platform::NativeClass> nativeClass;
};

Handle& State() {
    static Handle handle;
    return handle;
}

void Call(const char* method, const std::vector<std::string>& args) {
    auto plugin = AndroidNativeUI::Plugin::javaClass();
    // Silent on purpose of its callers: ShowToast and ShowRate simply do nothing without the
    // class, and ShowDialog has already logged its own warning.
    if (!plugin) return;
    if (!plugin->CallStatic(method, args))
        Engine::Log::Warning(std::string("[AndroidNativeUI] The plug-in has no method ") + method);
}

}  // namespace

std::string AndroidNativeUI::Plugin::CLASS_NAME() {
    return ServiceSettings::Text("native_ui", "plugin_class");
}

std::shared_ptr<Platform::NativeClass> AndroidNativeUI::Plugin::javaClass() {
    Handle& handle = State();
    if (!handle.made) {
        handle.made = true;
        std::string name = CLASS_NAME();
        // An empty name skips the lookup, yet still counts as made, so a name configured later is
        // picked up only after Reset.
        if (!name.empty()) handle.nativeClass = Platform::NativePlugins::FindClass(name);
    }
    return handle.nativeClass;
}

void AndroidNativeUI::Plugin::ShowDialog(const std::string& title, const std::string& message) {
    if (!javaClass()) {
        Engine::Log::Warning("Java class null");
        return;
    }
    Call("ShowDialog", {title, message, "ok"});
}

void AndroidNativeUI::Plugin::ShowToast(const std::string& text) {
    Call("ShowToast", {text});
}

void AndroidNativeUI::Plugin::ShowRate() {
    Call("ShowRate", {});
}

void AndroidNativeUI::Plugin::Reset() {
    State() = Handle{};
}

}  // namespace Hollowpine::Linkwell

#pragma once
// The small native plug-in that shows an alert dialog, a toast and the rating dialog. Its class
// is found by name (the "plugin_class" setting of the "native_ui" section, ServiceSettings.h)
// among the platform's native classes, once, at the first use; a phone build registers the real
// one, the desktop game registers its own in-game dialogs under that name.
//
// Calls, as the plug-in's static methods with these arguments:
//   "ShowDialog"  title, message, "ok"   a modal alert with one button that only closes it
//   "ShowToast"   text                   a short toast
//   "ShowRate"    (none)                 the rating dialog
// Every call returns at once; the game does not wait for a dialog and gets no answer.
//
// Without the class (nothing registered under the name): ShowDialog logs "Java class null" at
// each attempt and does nothing; ShowToast and ShowRate do nothing.

#include <memory>
#include <string>

#include "platform/NativePlugins.h"

namespace Hollowpine::Linkwell {

class AndroidNativeUI {
public:
    AndroidNativeUI() = delete;

    class Plugin {
    public:
        Plugin() = delete;

        /// The "plugin_class" setting.
        static std::string CLASS_NAME();

        static void ShowDialog(const std::string& title, const std::string& message);
        static void ShowToast(const std::string& text);
        static void ShowRate();

        /// The class handle, made at the first use (null when there is no such class).
        static std::shared_ptr<Platform::NativeClass> javaClass();
        /// Forgets the handle, so the next use looks the class up again (tests).
        static void Reset();
    };
};

}  // namespace Hollowpine::Linkwell

#pragma once
// The desktop's native plug-in: the alert, the toast and the rating dialog drawn by the game over
// its own interface, registered under the plug-in class name of the settings file so that
// AndroidNativeUI::Plugin finds it as a phone build finds its native class.
//
//   ShowDialog(title, message, button)  a modal dialog: dimmed backdrop, a panel with the title,
//                                       the message and one button; the button or the back key
//                                       closes it
//   ShowToast(text)                     a short message at the bottom that fades in, stays two
//                                       seconds and fades out; it takes no input, and toasts
//                                       shown together follow one another
//   ShowRate()                          a dialog asking for a rating: "Rate" opens the store
//                                       address of the settings file in the browser, "Not now"
//                                       and the back key close it
//
// Nothing waits for a dialog: each call returns at once. Dialogs fade and grow in, the newest on
// top; the back key closes the topmost. Log lines that scripts and tests go by (positions in
// display pixels from the top-left corner, like the board's):
//   [NativeUI] Dialog shown: <title>
//   [NativeUI] Dialog button <id> x=X y=Y        one per button, where a tap presses it
//   [NativeUI] Dialog closed by <id>             "back" for the back key
//   [NativeUI] Toast shown: <text>      [NativeUI] Toast gone: <text>
//
// Objects by name: "NativeDialog" (each dialog's root), "NativeToast".

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/WeakRef.h"
#include "platform/NativePlugins.h"

namespace Engine {
class GameObject;
}

namespace Linkwell {

class DesktopNativeUI : public Platform::NativeClass,
                        public std::enable_shared_from_this<DesktopNativeUI> {
public:
    /// Seconds a toast stays fully shown, and its fades.
    static constexpr float kToastHoldSeconds = 2.0f;
    static constexpr float kToastFadeInSeconds = 0.25f;
    static constexpr float kToastFadeOutSeconds = 0.35f;

    explicit DesktopNativeUI(std::string storeUrl);

    bool CallStatic(const std::string& method, const std::vector<std::string>& args) override;

    void ShowDialog(const std::string& title, const std::string& message,
                    const std::string& buttonLabel);
    void ShowToast(const std::string& text);
    void ShowRate();

    /// A dialog of this plug-in is open (the back key belongs to it then).
    static bool IsDialogOpen();

private:
    void ShowNextToast();

    std::string storeUrl_;
    std::deque<std::string> toasts_;
    Engine::WeakRef<Engine::GameObject> currentToast_;
};

/// The text of a translation key in the current language, or `fallback` when there is none.
std::string Translated(const std::string& key, const std::string& fallback);

/// Registers the desktop plug-in under the "plugin_class" setting, with the "store_url" one.
void RegisterNativeDialogs();

}  // namespace Linkwell

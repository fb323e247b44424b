#pragma once
// Native classes the game calls by name: a class is found by its fully qualified name and its
// static methods are called by name with text arguments, the way a phone's native plug-ins are
// reached. On a desktop the classes are the game's own, registered at start-up.
//
//   NativePlugins::Register("linkwell.nativeui.Plugin", std::make_shared<MyDialogs>());
//   if (auto plugin = NativePlugins::FindClass("linkwell.nativeui.Plugin"))
//       plugin->CallStatic("ShowToast", {"Saved"});
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class NativeClass {
public:
    virtual ~NativeClass() = default;
    /// Calls a static method of the class. False when the class has no such method or the
    /// arguments do not fit it; the call does nothing then.
    virtual bool CallStatic(const std::string& method, const std::vector<std::string>& args) = 0;
};

class NativePlugins {
public:
    /// Makes the class available under `className` (replacing an earlier one of that name).
    static void Register(const std::string& className, std::shared_ptr<NativeClass> nativeClass);
    static void Unregister(const std::string& className);
    /// The class of that name, or null when there is none.
    static std::shared_ptr<NativeClass> FindClass(const std::string& className);
};

}  // namespace Platform

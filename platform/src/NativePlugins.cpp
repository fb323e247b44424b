/*
 * Keeps one table, shared by the whole process, that maps class names to shared NativeClass
 * objects.
 */
#include "platform/NativePlugins.h"

#include <map>
#include <utility>

namespace Platform {
namespace {

// Built on the first call, so it is ready even for registrations made during static
// initialisation.
std::map<std::string, std::shared_ptr<NativeClass>>& Classes() {
    static std::map<std::string, std::shared_ptr<NativeClass>> classes;
    return classes;
}

}  // namespace

void NativePlugins::Register(const std::string& className,
                             std::shared_ptr<NativeClass> nativeClass) {
    // A second registration under the same name replaces the first; pointers already handed out by
    // FindClass keep the old object alive.
    Classes()[className] = std::move(nativeClass);
}

void NativePlugins::Unregister(const std::string& className) {
    Classes().erase(className);
}

std::shared_ptr<NativeClass> NativePlugins::FindClass(const std::string& className) {
    auto found = Classes().find(className);
    return found == Classes().end() ? nullptr : found->second;
}

}  // namespace Platform
